// vantrel-orbilune-render: one render (or a series) into image files, for scripts, timelapses
// and machines without a desktop. The settings come from the user's settings file, as the
// main program reads them, with --set overrides; the settings file is never written.

#include "cli/interruption.h"
#include "cli/render_options.h"
#include "platform/file_name.h"
#include "platform/platform_plugin.h"
#include "platform/system_time.h"
#include "render/picture_writer.h"
#include "render/rotate_image.h"
#include "render/save_request.h"
#include "render/series_composer.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The platform Qt runs on when the render needs a GUI application: the display the session
// names when it can be used, else Qt's offscreen platform (the renderer needs no display). Qt
// itself would end the process when the named display or its plugin cannot be used.
platform::PlatformChoice RenderPlatform() {
    return platform::ChoosePlatform(platform::DisplayFacts::FromProcess(), true);
}

// Whether the render runs on a screen it can measure.
bool OnScreen(const platform::PlatformChoice& platform) {
    return platform.Usable() && platform.plugin != u"offscreen";
}

void PrintError(const QString& text) {
    // A file name's bytes that are not UTF-8 are shown as \xNN.
    std::fprintf(stderr, "vantrel-orbilune-render: %s\n",
                 qUtf8Printable(platform::ReadableFileNames(text)));
}

render::EncoderId EncoderFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "png")
        return render::EncoderId::Png;
    if (suffix == "bmp")
        return render::EncoderId::Bmp;
    return render::EncoderId::Jpeg;
}

// Says how far a series came before a signal stopped it; the status is 128 + the signal's
// number, as a shell reports a program that the signal ended.
int Interrupted(int written, int count) {
    const int signalNumber = InterruptionSignal();
    PrintError(QStringLiteral("stopped by %1 after %2 of %3 pictures")
                   .arg(QString::fromLocal8Bit(strsignal(signalNumber)))
                   .arg(written)
                   .arg(count));
    return 128 + signalNumber;
}

// The path as its bytes are, so that a script reading the line names the very file.
void PrintWritten(const QString& path) {
    std::printf("%s\n", platform::FileNameBytes(path).constData());
    std::fflush(stdout); // a script or a pipe sees each picture as it comes
}

void PrintFailure(const render::RenderOutcome& outcome) {
    PrintError(outcome.failure.isEmpty()
                   ? QStringLiteral("%1 was not written.").arg(outcome.outputPath)
                   : outcome.failure);
}

// The status of a run whose pictures were all written, but without a map or a layer the
// settings asked for.
constexpr int kLeftOutStatus = 3;

// What the pictures written so far lack, each said once on standard error.
QStringList g_leftOut;

void SayLeftOut(const QStringList& leftOut) {
    for (const QString& line : leftOut) {
        if (g_leftOut.contains(line))
            continue;
        g_leftOut << line;
        PrintError(QStringLiteral("%1 The picture was written without it.").arg(line));
    }
}

// A run's status once its pictures are written.
int Written() {
    return g_leftOut.isEmpty() ? 0 : kLeftOutStatus;
}

// The pictures of a whole desktop of monitors, one a moment.
int RenderLayouts(CVOSettings& settings, const RenderOptions& options,
                  const platform::SystemTime& start, render::EncoderId encoder) {
    const int count = options.seriesCount;
    for (int i = 0; i < count; ++i) {
        if (InterruptionSignal() != 0)
            return Interrupted(i, count);
        const render::RenderOutcome outcome =
            render::RenderLayoutRequest(settings,
                                        {render::SeriesInstant(start, i, options.stepMinutes),
                                         QSize(), SeriesOutputPath(options.output, i, count)},
                                        *options.monitors, encoder);
        if (!outcome.written) {
            PrintFailure(outcome);
            return 1;
        }
        SayLeftOut(outcome.leftOut);
        PrintWritten(outcome.outputPath);
    }
    return InterruptionSignal() != 0 ? Interrupted(count, count) : Written();
}

// One picture: drawn and written with nothing kept.
int RenderOne(CVOSettings& settings, const render::SaveRequest& request,
              const render::ScreenFacts& screen, render::EncoderId encoder) {
    const render::RenderOutcome outcome =
        render::RenderSaveRequest(settings, request, screen, encoder);
    if (!outcome.written) {
        PrintFailure(outcome);
        return 1;
    }
    SayLeftOut(outcome.leftOut);
    PrintWritten(outcome.outputPath);
    return InterruptionSignal() != 0 ? Interrupted(1, 1) : Written();
}

// A series: the maps decoded and placed once, each picture written on a second thread while
// the next is drawn. The first failure ends it, a signal after the picture being drawn.
int RenderSeries(CVOSettings& settings, const RenderOptions& options,
                 const platform::SystemTime& start, QSize size, const render::ScreenFacts& screen,
                 render::EncoderId encoder) {
    const int count = options.seriesCount;
    render::SeriesComposer composer(settings, start, options.stepMinutes, screen);
    render::PictureWriter writer(encoder, [](const render::RenderOutcome& outcome) {
        if (outcome.written)
            PrintWritten(outcome.outputPath);
    });
    int written = 0;
    // The picture in flight, waited for: false when it failed (and was reported).
    auto previousWritten = [&] {
        QImage picture;
        const auto previous = writer.Wait(&picture);
        composer.GiveBack(std::move(picture));
        if (previous && !previous->written) {
            PrintFailure(*previous);
            return false;
        }
        written += previous ? 1 : 0;
        return true;
    };
    for (int i = 0; i < count && InterruptionSignal() == 0; ++i) {
        const render::SaveRequest request{render::SeriesInstant(start, i, options.stepMinutes),
                                          size, SeriesOutputPath(options.output, i, count)};
        render::ComposedPicture picture = composer.Compose(settings, request);
        if (!previousWritten())
            return 1;
        if (picture.image.isNull()) {
            PrintFailure(picture.outcome);
            return 1;
        }
        SayLeftOut(picture.outcome.leftOut);
        writer.Start(std::move(picture.image), request.path);
    }
    WriteLog(QStringLiteral("The series kept %1 MiB of pixels between its pictures.")
                 .arg(double(composer.BytesHeld()) / (1024 * 1024), 0, 'f', 1),
             settings);
    if (!previousWritten())
        return 1;
    // A signal during the last picture still counts: the caller asked to stop.
    return InterruptionSignal() != 0 ? Interrupted(written, count) : Written();
}

// Text on the picture (the hours of the time zones, places, the own position's name) needs
// fonts, and fonts need a GUI application; so does asking the screen for its size. A render
// without either runs as a plain application: no platform plugin, no font configuration.
bool DrawsText(const CVOSettings& settings) {
    return settings.GetDrawZones() == 1 || settings.GetDrawLocations() == 1 ||
           settings.GetGeoLocate() == 1;
}

// Whether the picture takes the screen's size: no size given, and no monitors.
bool TakesScreenSize(const RenderOptions& options) {
    return !options.size && !options.monitors;
}

// A GUI application on `platform`, or a plain one; nothing (and why on stderr) when a GUI is
// needed and no platform can be used.
std::unique_ptr<QCoreApplication>
MakeApplication(bool gui, const platform::PlatformChoice& platform, int& argc, char** argv) {
    if (!gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (!platform.Usable()) {
        PrintError(
            QCoreApplication::translate("Render", "cannot draw text: %1").arg(platform.note));
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", platform.plugin.toLocal8Bit());
    return std::make_unique<QGuiApplication>(argc, argv);
}

QSize DefaultSize(bool onScreen) {
    const QScreen* screen = onScreen ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {1920, 1080};
    return screen->geometry().size() * screen->devicePixelRatio();
}

} // namespace

int main(int argc, char** argv) {
    // The options and the settings come first: they tell which application the render needs.
    // An argument's bytes are kept whatever they are (a Latin-1 file name on a UTF-8 system), so
    // that the file it names is the file read or written.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << platform::FileNameText(argv[i]);
    const RenderOptionsResult parsed = ParseRenderOptions(arguments);
    if (!parsed.options) {
        PrintError(parsed.error);
        std::fputs(qUtf8Printable(RenderUsage()), stderr);
        return 2;
    }
    const RenderOptions& options = *parsed.options;
    if (options.showHelp || options.showVersion) {
        std::printf("%s",
                    qUtf8Printable(options.showHelp ? RenderUsage() : RenderVersion() + '\n'));
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    CatchInterruptions();

    CVOSettings settings;
    settings.LoadFromRegistry();
    for (const auto& [name, value] : options.settings)
        settings.SetFromText(name, value);
    settings.Validate();
    // The display is looked at only when the render could use it.
    const bool text = DrawsText(settings);
    const platform::PlatformChoice platform =
        text || TakesScreenSize(options) ? RenderPlatform() : platform::PlatformChoice{};
    const bool onScreen = OnScreen(platform);
    if (!platform.note.isEmpty())
        PrintError(onScreen ? QCoreApplication::translate("Render", "%1; rendering on Qt's \"%2\" "
                                                                    "platform instead")
                                  .arg(platform.note, platform.plugin)
                            : QCoreApplication::translate("Render", "%1; rendering off screen")
                                  .arg(platform.note));
    const std::unique_ptr<QCoreApplication> app =
        MakeApplication(text || (onScreen && TakesScreenSize(options)), platform, argc, argv);
    if (!app)
        return 1;

    if (options.mirrorLog)
        SetLogObserver(
            [](const QString& line) { std::fprintf(stderr, "%s\n", qUtf8Printable(line)); });

    const platform::SystemTime start = options.utc ? *options.utc : platform::GetSystemTimeUtc();
    if (!render::IsDrawableSeries(render::ToDateTime(start), options.seriesCount,
                                  options.stepMinutes)) {
        PrintError(QStringLiteral("pictures can only show moments between %1 (UTC)")
                       .arg(render::DrawableRangeText()));
        return 2;
    }
    const QSize size = options.size ? *options.size : DefaultSize(onScreen);
    const render::EncoderId encoder = EncoderFor(options.output);
    if (options.monitors)
        return RenderLayouts(settings, options, start, encoder);
    const render::ScreenFacts screen = render::MeasurePrimaryScreen();
    if (options.seriesCount == 1) {
        if (InterruptionSignal() != 0)
            return Interrupted(0, 1);
        return RenderOne(settings, {start, size, SeriesOutputPath(options.output, 0, 1)}, screen,
                         encoder);
    }
    return RenderSeries(settings, options, start, size, screen, encoder);
}
