// One whole render in this process, timed step by step: where the time of a one-shot
// vantrel-orbilune-render goes. Each run is a fresh process (as the real renderer is), so the
// first-touch cost of every new buffer (page faults, which are dear on a virtual machine) is
// counted in the step that pays it. bench/render_phases.sh runs it several times and prints
// medians.
//
//   render_phases [--size WxH] [--variant current|lean] [--scaled-decode] [--huge-pages]
//                 [--day FILE] [--night FILE] [--out FILE.jpg|FILE.png]
//
// current: the steps of render::RotateImage with clouds off, through the same functions
//          (LoadBitmapFromFile, CreateBitmap, PlaceMap + DrawImage, CompositeDayNight, SaveJpeg).
// lean:    the same picture, with the buffer handling we propose: the decoder's opaque RGB32
//          image is drawn as it is (no ARGB32 copy), into ARGB32_Premultiplied bitmaps
//          (identical words for opaque pixels, relabelled ARGB32 without a copy for the pass),
//          the night map is decoded into the day map's buffer, and the encoder gets a view of
//          the output instead of a converted copy.
// --scaled-decode  (lean) lets libjpeg decode at half size when the map is at least twice the
//                  output in both directions, or always with --scaled-decode=force.
// --huge-pages     (lean) the big buffers come from memory advised for transparent huge pages.
//
// Output: one line of "step=milliseconds" pairs, then "minflt" and "maxrss_kb", to stdout.

#include "platform/graphics.h"
#include "render/composite_day_night.h"
#include "render/map_placement.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <sys/mman.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long MaxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Collects "name=ms" for each step, in order.
struct Steps {
    Clock::time_point last = Clock::now();
    std::vector<std::pair<std::string, double>> list;
    void Mark(const char* name) {
        const Clock::time_point now = Clock::now();
        list.emplace_back(name, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    void Print(long faults) const {
        double total = 0;
        for (const auto& [name, ms] : list) {
            std::printf("%s=%.1f ", name.c_str(), ms);
            total += ms;
        }
        std::printf("total=%.1f minflt=%ld maxrss_kb=%ld\n", total, faults, MaxRssKb());
    }
};

struct Options {
    QSize size{1920, 1080};
    bool lean = false;
    int scaledDecode = 0; // 0 no, 1 when at least twice, 2 always
    bool hugePages = false;
    QString day, night, out;
};

// A QImage over memory advised for transparent huge pages, freed with the image.
QImage HugePageImage(int width, int height, QImage::Format format) {
    const qsizetype bytes = qsizetype(width) * height * 4;
    const size_t huge = size_t(2) << 20;
    const size_t length = (size_t(bytes) + huge - 1) / huge * huge;
    void* p =
        mmap(nullptr, length + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return {};
    // Align the start to 2 MiB so that every page of the buffer can be a huge one.
    auto* base = static_cast<uchar*>(p);
    const size_t skip = (huge - reinterpret_cast<uintptr_t>(base) % huge) % huge;
    madvise(base + skip, length, MADV_HUGEPAGE);
    struct Block {
        void* start;
        size_t length;
    };
    auto* block = new Block{p, length + huge};
    return QImage(
        base + skip, width, height, width * 4, format,
        [](void* info) {
            auto* b = static_cast<Block*>(info);
            munmap(b->start, b->length);
            delete b;
        },
        block);
}

void DrawPieces(QImage& dst, const QImage& map, const render::MapPlacement& placement) {
    for (const render::MapPiece& piece : placement.pieces)
        platform::DrawImage(dst, map, piece.target, piece.source);
}

int RunCurrent(const Options& o, Steps& steps) {
    CVOSettings settings;
    QImage bmOut, night;
    if (platform::CreateBitmap(o.size.width(), o.size.height(), bmOut) != platform::GpStatus::Ok ||
        platform::CreateBitmap(o.size.width(), o.size.height(), night) != platform::GpStatus::Ok)
        return 1;
    steps.Mark("create");
    const platform::SystemTime utc{2006, 12, 0, 21, 0, 0, 0, 0};
    render::MapPlacement placement;
    {
        QImage map;
        if (platform::LoadBitmapFromFile(o.day, map) != platform::GpStatus::Ok)
            return 1;
        steps.Mark("load_day");
        placement = render::PlaceMap(map.size(), o.size, 0.0f, true);
        DrawPieces(bmOut, map, placement);
        steps.Mark("draw_day");
    }
    {
        QImage map;
        if (platform::LoadBitmapFromFile(o.night, map) != platform::GpStatus::Ok)
            return 1;
        steps.Mark("load_night");
        DrawPieces(night, map, render::PlaceMap(map.size(), o.size, 0.0f, true));
        steps.Mark("draw_night");
    }
    render::CompositeDayNight(bmOut, night, utc, placement.leftLongitude,
                              placement.degreesPerColumn, settings, QImage(), 0);
    night = QImage();
    steps.Mark("composite");
    const bool png = o.out.endsWith(".png"); // for comparing the variants' pixels
    if ((png ? platform::SavePng(bmOut, o.out) : platform::SaveJpeg(bmOut, o.out)) !=
        platform::GpStatus::Ok)
        return 1;
    steps.Mark("save");
    return 0;
}

// Decodes into `image`, reusing its buffer when the size and format match.
bool Decode(const Options& o, const QString& path, QImage& image) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize full = reader.size();
    const bool twice = full.width() >= 2 * o.size.width() && full.height() >= 2 * o.size.height();
    if (o.scaledDecode == 2 || (o.scaledDecode == 1 && twice))
        reader.setScaledSize(full / 2);
    if (o.hugePages && image.isNull()) {
        const QSize s = reader.scaledSize().isValid() ? reader.scaledSize() : full;
        image = HugePageImage(s.width(), s.height(), QImage::Format_RGB32);
    }
    return reader.read(&image) && image.format() == QImage::Format_RGB32;
}

QImage NewBitmap(const Options& o) {
    QImage image = o.hugePages ? HugePageImage(o.size.width(), o.size.height(),
                                               QImage::Format_ARGB32_Premultiplied)
                               : QImage(o.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

int RunLean(const Options& o, Steps& steps) {
    CVOSettings settings;
    QImage bmOut = NewBitmap(o), night = NewBitmap(o);
    steps.Mark("create");
    const platform::SystemTime utc{2006, 12, 0, 21, 0, 0, 0, 0};
    QImage map; // one decode buffer for both maps
    if (!Decode(o, o.day, map))
        return 1;
    steps.Mark("load_day");
    const render::MapPlacement placement = render::PlaceMap(map.size(), o.size, 0.0f, true);
    DrawPieces(bmOut, map, placement);
    steps.Mark("draw_day");
    if (!Decode(o, o.night, map))
        return 1;
    steps.Mark("load_night");
    DrawPieces(night, map, render::PlaceMap(map.size(), o.size, 0.0f, true));
    map = QImage();
    steps.Mark("draw_night");
    // Every pixel is opaque, so the premultiplied words are the ARGB32 words.
    bmOut.reinterpretAsFormat(platform::kArgb32);
    night.reinterpretAsFormat(platform::kArgb32);
    render::CompositeDayNight(bmOut, night, utc, placement.leftLongitude,
                              placement.degreesPerColumn, settings, QImage(), 0);
    night = QImage();
    steps.Mark("composite");
    const QImage view(bmOut.constBits(), bmOut.width(), bmOut.height(), bmOut.bytesPerLine(),
                      QImage::Format_RGB32);
    QImageWriter writer(o.out, o.out.endsWith(".png") ? "png" : "jpeg");
    writer.setQuality(75);
    if (!writer.write(view))
        return 1;
    steps.Mark("save");
    return 0;
}

bool ParseSize(const char* text, QSize& size) {
    int w = 0, h = 0;
    if (std::sscanf(text, "%dx%d", &w, &h) != 2 || w < 1 || h < 1)
        return false;
    size = QSize(w, h);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Steps steps;
    steps.last = start;
    steps.Mark("qt_start");

    Options o;
    const QString data = QCoreApplication::applicationDirPath() + "/../";
    o.day = data + "Earth by day - ocean ice.jpg";
    o.night = data + "Earth by night - city lights.jpg";
    o.out = "/tmp/render_phases.jpg";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--size" && more && ParseSize(argv[i + 1], o.size))
            ++i;
        else if (a == "--variant" && more)
            o.lean = std::strcmp(argv[++i], "lean") == 0;
        else if (a == "--scaled-decode")
            o.scaledDecode = 1;
        else if (a == "--scaled-decode=force")
            o.scaledDecode = 2;
        else if (a == "--huge-pages")
            o.hugePages = true;
        else if (a == "--day" && more)
            o.day = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--night" && more)
            o.night = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--out" && more)
            o.out = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "render_phases: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const int failed = o.lean ? RunLean(o, steps) : RunCurrent(o, steps);
    if (failed) {
        std::fprintf(stderr, "render_phases: a step failed\n");
        return 1;
    }
    steps.Print(MinorFaults());
    return 0;
}
