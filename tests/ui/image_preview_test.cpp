// Image previews: each picture stretched over the inside of its frame, black when it cannot be
// decoded, decoded once on a worker thread and kept until the file changes; painting never
// waits for a decode.

#include "ui/image_preview_frame.h"

#include "platform/background_pool.h"

#include "support/held_gate.h"
#include "support/temp_home.h"
#include "ui/page_fixture.h"
#include "ui/preview_ready.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <array>
#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage Solid(QColor color, QSize size = QSize(64, 32)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// What the frame shows now, painted afresh.
QImage Painted(CImagePreviewFrame& frame) {
    return frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the frame shows once the picture of its file, as the file is now, is in.
QImage Shown(CImagePreviewFrame& frame) {
    EXPECT_TRUE(testsupport::PreviewsShown({&frame})) << "the picture never came";
    return Painted(frame);
}

QColor Centre(CImagePreviewFrame& frame) {
    const QImage shown = Shown(frame);
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

struct PreviewOnWindow : testsupport::WidgetApplicationFirst {
    PreviewOnWindow() {
        frame.setParent(&window);
        frame.setGeometry(10, 10, 150, 81);
        window.resize(200, 120);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    CImagePreviewFrame frame;
    QTemporaryDir dir;
};

TEST(ImagePreview, StretchesThePictureOverTheWholeInside) {
    PreviewOnWindow on;
    // A wide picture, red on the left and blue on the right: far from the frame's proportions.
    QImage halves(400, 20, QImage::Format_RGB32);
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(200, 0, 200, 20, Qt::blue);
    const QString path = on.dir.filePath("halves.png");
    ASSERT_TRUE(halves.save(path));

    on.frame.SetImagePath(path);
    const QImage shown = Shown(on.frame);
    const QRect inside = on.frame.contentsRect();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black)) << "the frame itself";
    EXPECT_EQ(shown.pixelColor(inside.left(), inside.top()), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(inside.left(), inside.bottom()), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(inside.right(), inside.top()), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(inside.right(), inside.bottom()), QColor(Qt::blue));
}

// Lets a reader that waits for a writer at the FIFO `path` go (it reads the end of the file),
// should the preview have opened it after all.
struct FifoReleaser {
    explicit FifoReleaser(QString fifo) : path(std::move(fifo)) {}
    ~FifoReleaser() {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    QString path;
};

TEST(ImagePreview, IsBlackAndSaysWhyWhenTheFileCannotBeDecoded) {
    PreviewOnWindow on;
    testsupport::WriteFile(on.dir.filePath("broken.jpg"), QByteArray("\xFF\xD8\xFF not a JPEG"));
    testsupport::WriteFile(on.dir.filePath("empty.png"), QByteArray());
    const FifoReleaser fifo(on.dir.filePath("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo.path).constData(), 0600), 0);
    const QString good = on.dir.filePath("good.png");
    ASSERT_TRUE(Solid(Qt::green).save(good));
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"a broken JPEG", on.dir.filePath("broken.jpg")},
        {"an empty file", on.dir.filePath("empty.png")},
        {"a missing file", on.dir.filePath("missing.jpg")},
        {"a folder", on.dir.path()},
        {"a FIFO, never opened", fifo.path},
        {"no path", QString()},
    };
    for (const auto& c : cases) {
        on.frame.SetImagePath(good);
        ASSERT_EQ(Centre(on.frame), QColor(Qt::green));
        on.frame.SetImagePath(c.path);
        const QImage shown = Shown(on.frame);
        EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::black)) << c.what;
        EXPECT_FALSE(on.frame.Problem().isEmpty()) << c.what;
        EXPECT_EQ(on.frame.toolTip(), on.frame.Problem()) << c.what;
    }
}

// Decodes that wait at a gate of the test's; at its end the gates open and the decodes still
// running end before the test's objects go.
struct HeldDecodes {
    ~HeldDecodes() {
        for (testsupport::HeldGate& gate : gates)
            gate.Open();
        EXPECT_TRUE(platform::BackgroundPool()->waitForDone(30'000));
    }
    // Decodes `frame`'s pictures at gate `gates[next]`, noting the thread.
    void Hold(CImagePreviewFrame& frame) {
        frame.Cache().SetDecoder([this](const QString& path, QSize size) {
            decodedOn = QThread::currentThread();
            gates[next].Pass();
            return DecodePreview(path, size);
        });
    }
    std::array<testsupport::HeldGate, 2> gates;
    std::atomic<int> next = 0;
    std::atomic<QThread*> decodedOn = nullptr;
};

TEST(ImagePreview, PaintingNeverWaitsForADecode) {
    HeldDecodes held;
    PreviewOnWindow on;
    held.Hold(on.frame);
    const QString path = on.dir.filePath("day.bmp");
    ASSERT_TRUE(Solid(Qt::green).save(path, "BMP"));

    // A file not shown before: "Loading…" on the window's colour until its picture is in.
    on.frame.SetImagePath(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.gates[0].Reached(); }, 10'000));
    const QImage loading = Painted(on.frame);
    EXPECT_TRUE(held.gates[0].Holding()) << "the repaint waited for the decode";
    const QPoint corner = on.frame.contentsRect().topLeft();
    EXPECT_EQ(loading.pixelColor(corner), on.frame.palette().color(QPalette::Window));
    EXPECT_TRUE(on.frame.Loading());
    held.gates[0].Open();
    EXPECT_EQ(Centre(on.frame), QColor(Qt::green));
    EXPECT_NE(held.decodedOn.load(), nullptr);
    EXPECT_NE(held.decodedOn.load(), on.frame.thread()) << "decoded on the window's thread";

    // A new version of the same file: the picture before it stays until the new one is in.
    held.next = 1;
    ASSERT_TRUE(Solid(Qt::red).save(path, "BMP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                                 QFileDevice::FileModificationTime));
    file.close();
    on.frame.repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.gates[1].Reached(); }, 10'000));
    const QImage older = Painted(on.frame);
    EXPECT_TRUE(held.gates[1].Holding()) << "the repaint waited for the decode";
    EXPECT_EQ(older.pixelColor(older.width() / 2, older.height() / 2), QColor(Qt::green));
    held.gates[1].Open();
    EXPECT_EQ(Centre(on.frame), QColor(Qt::red));
}

// A two-colour palette picture of one colour: every pixel index 0, which the table makes
// `color`.
QImage OneBitPalette(QImage::Format format, QColor color) {
    QImage image(400, 200, format);
    image.setColorTable({color.rgb(), qRgb(255, 255, 255)});
    image.fill(0);
    return image;
}

TEST(ImagePreview, ShowsPalettePicturesInTheirColours) {
    PreviewOnWindow on;
    const struct {
        const char* what;
        QImage image;
        const char* name;
    } cases[] = {
        {"a 1-bit palette PNG", OneBitPalette(QImage::Format_Mono, Qt::red), "mono.png"},
        {"a 1-bit LSB palette PNG", OneBitPalette(QImage::Format_MonoLSB, Qt::red), "lsb.png"},
        {"a 1-bit palette BMP", OneBitPalette(QImage::Format_Mono, Qt::red), "mono.bmp"},
        {"an 8-bit palette PNG",
         OneBitPalette(QImage::Format_Mono, Qt::red).convertToFormat(QImage::Format_Indexed8),
         "indexed.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = on.dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(c.image.save(path));
        on.frame.SetImagePath(path);
        const QImage shown = Shown(on.frame);
        const QRect inside = on.frame.contentsRect();
        for (int y = inside.top(); y <= inside.bottom(); y += 7)
            for (int x = inside.left(); x <= inside.right(); x += 7)
                ASSERT_EQ(shown.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
    }
}

TEST(ImagePreview, DecodesOnceUntilTheFileIsModified) {
    PreviewOnWindow on;
    // BMP files of one size have one length whatever their colour: only the time tells.
    const QString path = on.dir.filePath("day.bmp");
    ASSERT_TRUE(Solid(Qt::red).save(path, "BMP"));
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    on.frame.SetImagePath(path);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Centre(on.frame), QColor(Qt::red));
    EXPECT_EQ(on.frame.Cache().Decodes(), 1) << "repaints reuse the decoded preview";

    // Other pixels under the same time: still the kept preview.
    ASSERT_TRUE(Solid(Qt::blue).save(path, "BMP"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    on.frame.SetImagePath(path);
    EXPECT_EQ(Centre(on.frame), QColor(Qt::red));
    EXPECT_EQ(on.frame.Cache().Decodes(), 1);

    // A new modification time: decoded again.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written.addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(Centre(on.frame), QColor(Qt::blue));
    EXPECT_EQ(on.frame.Cache().Decodes(), 2);
}

} // namespace
