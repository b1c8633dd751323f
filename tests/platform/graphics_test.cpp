/*
 * Runs the picture functions on small images whose right answer is known in advance: loading,
 * creating, drawing and saving. Where a file is needed it is written under the home directory
 * first, then read back either as raw bytes or through the loader. Results come back as a GpStatus
 * beside an output image, so the tests check both: the status and what became of the target. The
 * helpers at the top make a sample picture, write it with Qt's own writer, and build a tiny PNG
 * with correct checksums that claims a size of the caller's choosing.
 */
#include "platform/graphics.h"
#include "support/temp_home.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

using platform::GpStatus;

namespace {

// On Unix Qt looks this up from HOME at every call, so a home directory changed between tests is
// picked up; keep the result out of static variables.
QString Home() {
    return QDir::homePath();
}

// A 4 x 3 picture with a different opaque colour in every pixel.
QImage Sample() {
    // Red and blue tell the column and green the row, so a flipped, shifted or channel-swapped
    // picture cannot compare equal. Pixel (3, 2), for example, is red 140, green 150, blue 110.
    QImage image(4, 3, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x + 20, 70 * y + 10, 200 - 30 * x));
    return image;
}

// The format is passed on its own and does not depend on the name's extension: "flat.jpg" is
// written as "jpeg".
QString Write(const QImage& image, const char* name, const char* format) {
    const QString path = Home() + "/" + name;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a QString. After a failed write the path is still returned.
    EXPECT_TRUE(QImageWriter(path, format).write(image)) << name;
    return path;
}

// The CRC-32 that PNG puts at the end of each chunk, worked out bit by bit from the low end, with
// the register inverted before and after.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast matters where char is signed: 0x89 would otherwise widen to 0xFFFFFF89 and flip
        // the upper bits of the register too.
        crc ^= uchar(c);
        // The low bit becomes a mask: 0u - 1u is all ones and lets the polynomial through, 0u - 0u
        // is zero and leaves a plain shift.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file that announces the given size and holds almost nothing.
QByteArray PngHeaderOnly(quint32 width, quint32 height) {
    // The chunk starts with its type because a PNG checksum covers type and data, but not the
    // length in front of them.
    QByteArray chunk("IHDR");
    // Zeroed, so that the last three bytes, which are not set below, hold 0 for compression,
    // filter and interlace method.
    char fields[13] = {};
    qToBigEndian(width, fields);
    qToBigEndian(height, fields + 4);
    fields[8] = 8; // bit depth
    fields[9] = 6; // RGBA
    chunk.append(fields, 13);
    char length[4], crc[4];
    qToBigEndian(quint32(13), length);
    qToBigEndian(Crc32(chunk), crc);
    // Sizes are given explicitly because the length bytes contain zeros (13 is 00 00 00 0D), and a
    // QByteArray made from the pointer alone would stop at the first one.
    QByteArray png =
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(length, 4) + chunk + QByteArray(crc, 4);
    // A few bytes of pixel data, so that the header is followed by what a reader expects.
    const QByteArray data = QByteArray("IDAT") + QByteArray(8, '\0');
    // The two buffers can be used again, as png already holds its own copy of the header's length
    // and checksum. The length counts the 8 data bytes without the 4 of the type.
    qToBigEndian(quint32(8), length);
    qToBigEndian(Crc32(data), crc);
    return png + QByteArray(length, 4) + data + QByteArray(crc, 4);
}

TEST(GraphicsLoad, LosslessFormatsLoadAsArgb32PixelForPixel) {
    const QImage sample = Sample();
    for (const char* format : {"bmp", "png", "tiff"}) {
        SCOPED_TRACE(format);
        // Skips this format only; the loop goes on with the others.
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue; // TIFF needs Qt's extra image format plugins
        const QString path = Write(sample, (QByteArray("sample.") + format).constData(), format);
        QImage loaded;
        ASSERT_EQ(platform::LoadBitmapFromFile(path, loaded), GpStatus::Ok);
        EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
        // QImage's comparison covers size and format as well as the pixels, so nothing about the
        // picture may differ.
        EXPECT_EQ(loaded, sample);
    }
}

TEST(GraphicsLoad, JpegLoadsAtItsSizeWithNearbyColours) {
    // One flat colour has no edges for JPEG to smear, which leaves only small rounding errors and
    // lets the tolerance below be as tight as 4.
    QImage flat(8, 8, QImage::Format_ARGB32);
    flat.fill(qRgb(200, 60, 30));
    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(Write(flat, "flat.jpg", "jpeg"), loaded), GpStatus::Ok);
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
    ASSERT_EQ(loaded.size(), QSize(8, 8));
    const QRgb p = loaded.pixel(4, 4);
    EXPECT_NEAR(qRed(p), 200, 4);
    EXPECT_NEAR(qGreen(p), 60, 4);
    EXPECT_NEAR(qBlue(p), 30, 4);
    EXPECT_EQ(qAlpha(p), 255);
}

TEST(GraphicsLoad, GifLoadsThroughItsPalette) {
    // A 1 x 1 GIF whose two-colour palette is red and black; the pixel is colour 0.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    // The size is passed because the data holds zero bytes; the 1 taken off is the terminator the
    // compiler adds to the literal.
    testsupport::WriteFile(Home() + "/dot.gif", QByteArray(gif, sizeof gif - 1));
    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(Home() + "/dot.gif", loaded), GpStatus::Ok);
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
    ASSERT_EQ(loaded.size(), QSize(1, 1));
    EXPECT_EQ(loaded.pixel(0, 0), 0xFFFF0000u);
}

TEST(GraphicsLoad, AnEmbeddedColourProfileIsConvertedToSrgb) {
    const QRgb stored = qRgb(60, 170, 90);
    QImage wide(2, 2, QImage::Format_ARGB32);
    wide.fill(stored);
    wide.setColorSpace(QColorSpace(QColorSpace::ProPhotoRgb));
    const QString path = Write(wide, "prophoto.png", "png");

    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, loaded), GpStatus::Ok);
    ASSERT_EQ(loaded.format(), QImage::Format_ARGB32);
    // Qt's own transform gives the expected colour, so the test needs no table of numbers; a
    // difference of 1 per channel is left for rounding.
    const QRgb expected = QColorSpace(QColorSpace::ProPhotoRgb)
                              .transformationToColorSpace(QColorSpace::SRgb)
                              .map(stored);
    const QRgb got = loaded.pixel(1, 1);
    EXPECT_NEAR(qRed(got), qRed(expected), 1);
    EXPECT_NEAR(qGreen(got), qGreen(expected), 1);
    EXPECT_NEAR(qBlue(got), qBlue(expected), 1);
    // Guards the test itself: if converted and stored colour were nearly the same, a loader that
    // ignored the profile would pass the three checks above.
    EXPECT_GT(std::abs(qRed(got) - qRed(stored)) + std::abs(qGreen(got) - qGreen(stored)), 20)
        << "the profile made no difference, so this checks nothing";
}

TEST(GraphicsLoad, FailuresLeaveTheTargetAloneAndSayWhy) {
    testsupport::WriteFile(Home() + "/broken.png", "this is not an image at all");
    testsupport::WriteFile(Home() + "/empty.jpg", "");
    // The whole file is 53 bytes (8 + 25 + 20), yet its header promises 10,000,000,000 pixels,
    // about 40 GB at four bytes each. The status has to be OutOfMemory, not a complaint about the
    // format.
    testsupport::WriteFile(Home() + "/huge.png", PngHeaderOnly(100000, 100000));
    // A directory with a picture's name: the path exists, so the answer must differ from that for
    // a missing file.
    QDir(Home()).mkpath("folder.png");
    const struct {
        const char* name;
        GpStatus status;
    } cases[] = {
        {"missing.png", GpStatus::FileNotFound},     {"broken.png", GpStatus::UnknownImageFormat},
        {"empty.jpg", GpStatus::UnknownImageFormat}, {"huge.png", GpStatus::OutOfMemory},
        {"folder.png", GpStatus::AccessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh, recognisable picture for each case, so that a loader which cleared or half
        // filled its target before failing would be noticed.
        QImage target = Sample();
        EXPECT_EQ(platform::LoadBitmapFromFile(Home() + "/" + c.name, target), c.status);
        EXPECT_EQ(target, Sample());
    }
}

TEST(GraphicsLoad, ATruncatedJpegStillGivesAPictureOfItsFullSize) {
    QImage big(64, 48, QImage::Format_ARGB32);
    for (int i = 0; i < 64 * 48; ++i) // noise, so that the pixel data outweighs the headers
        big.setPixel(i % 64, i / 64, qRgb((i * 37) & 255, (i * 91) & 255, (i * 13) & 255));
    const QString path = Write(big, "whole.jpg", "jpeg");
    const QByteArray bytes = testsupport::ReadFile(path);
    // Two thirds of the file keeps the headers and cuts into the pixel data. The size is then
    // known, but the last rows have no data of their own.
    testsupport::WriteFile(Home() + "/cut.jpg", bytes.left(bytes.size() * 2 / 3));

    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(Home() + "/cut.jpg", loaded), GpStatus::Ok);
    // Only size and format are checked; what the rows after the cut look like is left to the
    // decoder.
    EXPECT_EQ(loaded.size(), QSize(64, 48));
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
}

TEST(GraphicsBitmap, CreateRefusesWhatCannotBeMade) {
    // The refused sizes fail in different ways: a zero or negative side is a bad argument, 2^20
    // squared needs 4 TiB, INT_MAX squared times four bytes overflows a signed 64-bit count, and
    // INT_MAX by 1 has a single row of about 8 GB.
    const struct {
        int width, height;
        GpStatus status;
    } cases[] = {
        {3, 2, GpStatus::Ok},
        {0, 5, GpStatus::InvalidParameter},
        {5, -1, GpStatus::InvalidParameter},
        {1 << 20, 1 << 20, GpStatus::OutOfMemory},
        {INT_MAX, INT_MAX, GpStatus::OutOfMemory},
        {INT_MAX, 1, GpStatus::OutOfMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        QImage out;
        EXPECT_EQ(platform::CreateBitmap(c.width, c.height, out), c.status);
        if (c.status == GpStatus::Ok) {
            EXPECT_EQ(out.size(), QSize(c.width, c.height));
            EXPECT_EQ(out.format(), QImage::Format_ARGB32);
            EXPECT_EQ(out.pixel(2, 1), 0u) << "a new bitmap is transparent black";
        } else {
            // A refusal must leave the output null, so that a caller can tell it from a bitmap.
            EXPECT_TRUE(out.isNull());
        }
    }
}

TEST(GraphicsBitmap, DrawImageScalesBilinearAndBlendsSourceOver) {
    QImage dst;
    ASSERT_EQ(platform::CreateBitmap(4, 1, dst), GpStatus::Ok);
    dst.fill(qRgb(0, 0, 200));
    QImage src(2, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgb(0, 0, 0));
    src.setPixel(1, 0, qRgb(240, 0, 0));

    ASSERT_EQ(platform::DrawImage(dst, src, QRectF(0, 0, 4, 1), QRectF(0, 0, 2, 1)), GpStatus::Ok);
    // Bilinear: the red rises across the middle instead of jumping from 0 to 240.
    EXPECT_EQ(qRed(dst.pixel(0, 0)), 0);
    // Measured from pixel centres, target pixels 1 and 2 fall a quarter and three quarters of the
    // way between the two source pixels, about 60 and 180. The test asks only that they lie off
    // the ends, which nearest-pixel scaling would not give.
    EXPECT_GT(qRed(dst.pixel(1, 0)), 0);
    EXPECT_LT(qRed(dst.pixel(2, 0)), 240);
    EXPECT_EQ(qRed(dst.pixel(3, 0)), 240);

    dst.fill(qRgb(0, 0, 200));
    QImage half(1, 1, QImage::Format_ARGB32);
    // Alpha 128 of 255 is about half: red becomes 255 * 128 / 255 = 128, and of the blue 200 there
    // remains 200 * 127 / 255, about 100. The target stays opaque.
    half.setPixel(0, 0, qRgba(255, 0, 0, 128));
    ASSERT_EQ(platform::DrawImage(dst, half, QRectF(0, 0, 1, 1), QRectF(0, 0, 1, 1)), GpStatus::Ok);
    const QRgb blended = dst.pixel(0, 0);
    EXPECT_NEAR(qRed(blended), 128, 2);
    EXPECT_NEAR(qBlue(blended), 100, 2);
    EXPECT_EQ(qAlpha(blended), 255);

    // A null target must be refused with a status, even though source and rectangles are valid.
    QImage none;
    EXPECT_EQ(platform::DrawImage(none, src, QRectF(0, 0, 1, 1), QRectF(0, 0, 1, 1)),
              GpStatus::InvalidParameter);
}

TEST(GraphicsSave, Bmp32KeepsEveryByteIncludingAlpha) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x11223344u);
    image.setPixel(1, 0, 0xFF000000u);
    image.setPixel(2, 0, 0x80FF8000u);
    // White with alpha 0 is the telling pixel: a detour through a premultiplied format would turn
    // it into 0.
    image.setPixel(0, 1, 0x00FFFFFFu);
    image.setPixel(1, 1, 0xFFABCDEFu);
    image.setPixel(2, 1, 0x01020304u);
    const QString path = Home() + "/out.bmp";
    ASSERT_EQ(platform::SaveBmp32(image, path), GpStatus::Ok);

    const QByteArray file = testsupport::ReadFile(path);
    // 14 bytes of file header, 40 of info header and 24 of pixels make 78. Rows of 32-bit pixels
    // need no padding, whatever the width.
    ASSERT_EQ(file.size(), 54 + 3 * 2 * 4);
    const uchar* b = reinterpret_cast<const uchar*>(file.constData());
    EXPECT_EQ(file.left(2), "BM");
    // The header fields in order: file size, offset of the pixels, width, height, bits per pixel
    // and compression, where 0 means none. The positive height is what marks the rows as stored
    // bottom up.
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 2), quint32(file.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 10), 54u);
    EXPECT_EQ(qFromLittleEndian<qint32>(b + 18), 3);
    EXPECT_EQ(qFromLittleEndian<qint32>(b + 22), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 28), 32);
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 30), 0u);
    // Bottom row first, each pixel as the little-endian 0xAARRGGBB word.
    const quint32 expected[] = {0x00FFFFFFu, 0xFFABCDEFu, 0x01020304u,
                                0x11223344u, 0xFF000000u, 0x80FF8000u};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(qFromLittleEndian<quint32>(b + 54 + 4 * i), expected[i]) << "word " << i;
}

TEST(GraphicsSave, JpegRoundTripsAtQuality75AndReplacesTheOldFile) {
    QImage flat(16, 16, QImage::Format_ARGB32);
    flat.fill(qRgba(30, 150, 220, 0)); // the colour is kept even where alpha is 0
    const QString path = Home() + "/out.jpg";
    // Something must already be at the path, so that the save has a file to replace.
    testsupport::WriteFile(path, "old contents");
    ASSERT_EQ(platform::SaveJpeg(flat, path), GpStatus::Ok);
    EXPECT_EQ(QImageReader(path).format(), "jpeg");

    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, loaded), GpStatus::Ok);
    EXPECT_NEAR(qRed(loaded.pixel(8, 8)), 30, 3);
    EXPECT_NEAR(qBlue(loaded.pixel(8, 8)), 220, 3);
    // This has to come before the quality files are written further down, since they land in the
    // same folder.
    EXPECT_EQ(QDir(Home()).entryList(QDir::Files), QStringList{"out.jpg"})
        << "no temporary is left beside the target";

    // A noisy picture shows the default quality: it sits between the sizes of 50 and 95.
    QImage noisy(64, 64, QImage::Format_ARGB32);
    for (int i = 0; i < 64 * 64; ++i)
        noisy.setPixel(i % 64, i / 64, qRgb((i * 37) & 255, (i * 91) & 255, (i * 13) & 255));
    // Saves the noisy picture at the given quality under a name of its own and returns the file's
    // size, so the file at path is not touched.
    auto sizeAt = [&](int quality) {
        const QString p = Home() + QString("/q%1.jpg").arg(quality);
        EXPECT_EQ(platform::SaveJpeg(noisy, p, quality), GpStatus::Ok);
        return testsupport::ReadFile(p).size();
    };
    ASSERT_EQ(platform::SaveJpeg(noisy, path), GpStatus::Ok);
    const qsizetype defaultSize = testsupport::ReadFile(path).size();
    EXPECT_EQ(defaultSize, sizeAt(75));
    EXPECT_LT(sizeAt(50), defaultSize);
    EXPECT_GT(sizeAt(95), defaultSize);
}

// The encoder works straight from the bitmap's rows; what it writes is what Qt's JPEG writer
// writes of the same pixels, byte for byte, at any quality and density, with and without alpha.
TEST(GraphicsSave, JpegBytesAreThoseOfQtsWriter) {
    // Neither side is a multiple of 8 (203 = 25 * 8 + 3, 117 = 14 * 8 + 5), so the encoder must
    // also fill the partial blocks at the right and bottom edges as Qt does.
    QImage noisy(203, 117, QImage::Format_ARGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgba((x * 37) ^ y, (y * 91 + x) & 255, (x * y) >> 5 & 255, x));
    // A deep copy, so the density set on it does not reach the other cases: 5000 dots a metre are
    // 50 a centimetre.
    QImage perCm = noisy.copy();
    perCm.setDotsPerMeterX(5000);
    perCm.setDotsPerMeterY(5000);
    const struct {
        const char* name;
        QImage image;
        int quality;
    } cases[] = {
        {"ARGB32 at 75", noisy, 75},
        {"RGB32 at 30", noisy.convertToFormat(QImage::Format_RGB32), 30},
        {"ARGB32 at 100", noisy, 100},
        {"50 dots a centimetre", perCm, 75},
        {"premultiplied", noisy.convertToFormat(QImage::Format_ARGB32_Premultiplied), 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Home() + "/ours.jpg";
        ASSERT_EQ(platform::SaveJpeg(c.image, path, c.quality), GpStatus::Ok);
        QByteArray qts;
        QBuffer buffer(&qts);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(c.quality);
        // The reference is written from RGB32, which fixes what is expected of the other formats:
        // alpha is dropped, and premultiplied colours are converted back first.
        ASSERT_TRUE(writer.write(c.image.convertToFormat(QImage::Format_RGB32)));
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole JPEG files.
        EXPECT_TRUE(testsupport::ReadFile(path) == qts);
    }
}

TEST(GraphicsSave, AFailedSaveLeavesTheTargetAsItWas) {
    const QString blocked = Home() + "/missing-folder/out.bmp";
    // The parent folder does not exist, so no file can be made there. The test asks only for some
    // failure and does not settle which status it is.
    EXPECT_NE(platform::SaveBmp32(Sample(), blocked), GpStatus::Ok);
    EXPECT_NE(platform::SaveJpeg(Sample(), blocked), GpStatus::Ok);
    EXPECT_FALSE(QFile::exists(blocked));
    // Here the path is writable and the picture is at fault; it must be refused before a file
    // appears.
    EXPECT_EQ(platform::SaveBmp32(QImage(), Home() + "/null.bmp"), GpStatus::InvalidParameter);
    EXPECT_FALSE(QFile::exists(Home() + "/null.bmp"));
}

TEST(GraphicsSave, ALinkPlantedAtThePathIsReplacedAndItsTargetKept) {
    const struct {
        const char* name;
        // SaveJpeg needs the lambda in the table below because its quality has a default, and
        // default arguments are not part of a function pointer's type.
        GpStatus (*save)(const QImage&, const QString&);
    } formats[] = {
        {"jpeg", [](const QImage& i, const QString& p) { return platform::SaveJpeg(i, p); }},
        {"bmp", platform::SaveBmp32},
        {"png", platform::SavePng},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        const QString target = Home() + "/precious-" + format.name;
        testsupport::WriteFile(target, "keep me");
        const QString path = Home() + "/bm2xform." + format.name;
        // QFile::link does not overwrite, so a file left at this path would make the next step
        // fail.
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        EXPECT_EQ(format.save(Sample(), path), GpStatus::Ok);
        EXPECT_EQ(testsupport::ReadFile(target), "keep me");
        // Three things together show a replacement: the old target still has its text, the path is
        // no longer a link, and what stands there loads as a picture.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_FALSE(QImage(path).isNull());
    }
}

// A picture is made beside its target and renamed into place: a new one has the mode the umask
// leaves of 0666, as any new file; one that replaces another keeps that one's mode; nothing is
// left beside it.
TEST(GraphicsSave, ANewPictureTakesTheUmasksModeAndAReplacedOneKeepsItsOwn) {
    // With this mask a new file gets 0666 & ~027 = 0640. The umask belongs to the whole process,
    // so the old one is kept to be put back.
    const mode_t before = ::umask(027);
    for (const char* format : {"jpg", "bmp", "png"}) {
        SCOPED_TRACE(format);
        const QString folder = Home() + "/modes-" + format;
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString fresh = folder + "/fresh." + format;
        const QString kept = folder + "/kept." + format;
        testsupport::WriteFile(kept, "old");
        // 0604 cannot come about by itself here: the mask would take the read bit for others away,
        // so the save has to carry the mode over.
        ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
        for (const QString& path : {fresh, kept}) {
            const GpStatus status = QByteArray(format) == "jpg" ? platform::SaveJpeg(Sample(), path)
                                    : QByteArray(format) == "bmp"
                                        ? platform::SaveBmp32(Sample(), path)
                                        : platform::SavePng(Sample(), path);
            EXPECT_EQ(status, GpStatus::Ok);
        }
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
        // 07777 removes the file type from st_mode and keeps the permissions along with the
        // setuid, setgid and sticky bits.
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0604u);
        // Hidden files are listed too, so a leftover whose name starts with a dot would show.
        // Sorting by name puts "fresh" before "kept".
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({"fresh." + QString(format), "kept." + QString(format)}));
    }
    ::umask(before);
}

} // namespace
