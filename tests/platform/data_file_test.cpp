/*
 * Checks that a path is opened as data only when it names a regular file, and that the picture
 * readers turn down a FIFO in the same way. One test runs a table of paths through DataFile and
 * compares the refusal, the open state and the hand-over to a QFile. The other gives one FIFO to
 * six readers, each wrapped in a lambda that returns true when its reader reports failure.
 */
#include "platform/data_file.h"
#include "platform/graphics.h"
#include "platform/jpeg_bands.h"
#include "platform/jpeg_whole.h"
#include "support/fifo.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using platform::DataFileRefusal;
using platform::GpStatus;

namespace {

QString Home() {
    return QDir::homePath();
}

TEST(DataFile, OpensOnlyARegularFile) {
    testsupport::WriteFile(Home() + "/places.csv", "London,0,51\n");
    QDir().mkpath(Home() + "/folder");
    // No writer ever opens this FIFO, so a plain blocking open for reading would hang here instead
    // of failing.
    const testsupport::ScopedFifo fifo(Home() + "/fifo");
    ASSERT_TRUE(fifo.IsMade());
    const struct {
        const char* name;
        QString path;
        DataFileRefusal refusal;
    } cases[] = {
        {"a regular file", Home() + "/places.csv", DataFileRefusal::None},
        {"a missing file", Home() + "/missing.csv", DataFileRefusal::Missing},
        {"an empty path", QString(), DataFileRefusal::Missing},
        {"a folder", Home() + "/folder", DataFileRefusal::NotRegular},
        {"a FIFO", fifo.Path(), DataFileRefusal::NotRegular},
        {"a device", QStringLiteral("/dev/zero"), DataFileRefusal::NotRegular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DataFile data(c.path);
        EXPECT_EQ(data.Refusal(), c.refusal);
        // The expected refusal settles the other two checks as well: NotRegular for the folder
        // means IsOpen and TakeInto must both be false.
        EXPECT_EQ(data.IsOpen(), c.refusal == DataFileRefusal::None);
        QFile file;
        EXPECT_EQ(data.TakeInto(file), c.refusal == DataFileRefusal::None);
        if (file.isOpen()) { // read as a blocking file: all of it at once
            EXPECT_EQ(file.readAll(), "London,0,51\n");
        }
    }
}

// Every reader of a map, an overlay or a preview handed a FIFO returns at once with its failure,
// instead of waiting for a writer for ever.
TEST(DataFile, EveryPictureReaderRefusesAFifoAtOnce) {
    const testsupport::ScopedFifo fifo(Home() + "/map.jpg");
    ASSERT_TRUE(fifo.IsMade());
    const QString path = fifo.Path();
    const struct {
        const char* name;
        // The lambdas hold path by reference, so it has to outlive the loop that calls them.
        std::function<bool()> fails;
    } cases[] = {
        {"LoadBitmapFromFile",
         [&] {
             QImage out;
             // The status alone is not enough: the output image must still be null after the
             // refusal.
             return platform::LoadBitmapFromFile(path, out) == GpStatus::AccessDenied &&
                    out.isNull();
         }},
        {"LoadScaledBitmapFromFile",
         [&] { return platform::LoadScaledBitmapFromFile(path, QSize(64, 32)).isNull(); }},
        {"ReadJpegHeader",
         [&] {
             const platform::JpegHeader header = platform::ReadJpegHeader(path);
             return header.refusal == DataFileRefusal::NotRegular && !header.isJpeg;
         }},
        {"DecodeJpegInBands",
         [&] {
             QImage out(64, 32, QImage::Format_ARGB32);
             return !platform::DecodeJpegInBands(path, out);
         }},
        {"DecodeJpegInWindows",
         [&] {
             return !platform::DecodeJpegInWindows(path, QSize(64, 32), 3, 8,
                                                   [](const platform::JpegWindow&) {});
         }},
        {"JpegDecodesWhole", [&] { return !platform::JpegDecodesWhole(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Time and result are checked apart: a reader that returns promptly but claims success
        // leaves this false and fails the second check.
        bool failed = false;
        EXPECT_TRUE(testsupport::ReturnsPromptly([&] { failed = c.fails(); }, path));
        EXPECT_TRUE(failed);
    }
}

} // namespace
