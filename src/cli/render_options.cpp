/*
 * Turns the command line of the renderer into checked options, and names the files of a series.
 * ParseRenderOptions walks the arguments once, handing values to the small parsers above it, and
 * returns either options or the reason for the first refusal. Rules that span several options are
 * checked after the walk, so the order in which they are given does not matter. Only the form and
 * limits of the values are judged here; whether the moments can be drawn is decided later by main.
 */
#include "cli/render_options.h"

#include "settings/version.h"
#include "settings/vo_settings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

std::optional<platform::SystemTime> ParseUtc(const QString& text) {
    // The pattern fixes only the digits and separators; seconds may be left out.
    static const QRegularExpression pattern(
        R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2})(?::(\d{2}))?$)");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    // Without seconds the sixth capture is empty and toInt gives 0, so "12:30" means 12:30:00.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt());
    // Refuses what the pattern lets through, such as 2023-02-30 or 25:00.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    platform::SystemTime st;
    st.wYear = static_cast<uint16_t>(date.year());
    st.wMonth = static_cast<uint16_t>(date.month());
    st.wDay = static_cast<uint16_t>(date.day());
    // Qt counts Monday as 1 to Sunday as 7; the remainder makes Sunday 0 and leaves the other days
    // as they are.
    st.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
    st.wHour = static_cast<uint16_t>(time.hour());
    st.wMinute = static_cast<uint16_t>(time.minute());
    st.wSecond = static_cast<uint16_t>(time.second());
    return st;
}

std::optional<QSize> ParseSize(const QString& text) {
    // At most nine digits a side keeps the product below 10^18, so the multiplication further down
    // cannot overflow a qint64.
    static const QRegularExpression pattern(R"(^(\d{1,9})x(\d{1,9})$)");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 width = match.captured(1).toLongLong(), height = match.captured(2).toLongLong();
    if (width < 1 || height < 1 || width > kMaxOutputSide || height > kMaxOutputSide ||
        width * height > kMaxOutputPixels)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<int> ParsePositive(const QString& text) {
    bool ok = false;
    // A number too large for an int also clears ok, so it is refused rather than cut short.
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

bool HasImageExtension(const QString& path) {
    // Compared in lower case, so "earth.JPG" is accepted too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "jpg" || suffix == "jpeg" || suffix == "png" || suffix == "bmp";
}

RenderOptionsResult Refuse(const QString& why) {
    return {std::nullopt, why};
}

} // namespace

QString RenderUsage() {
    return QStringLiteral(
        "usage: vantrel-orbilune-render [--utc \"YYYY-MM-DD HH:MM[:SS]\"]\n"
        "                               [--size WxH | --monitors WxH+X+Y,...]\n"
        "                               [--set Name=Value]... [--series N --step MINUTES]\n"
        "                               [--log] OUTPUT\n"
        "       vantrel-orbilune-render --help | --version\n"
        "\n"
        "Renders the Earth lit by the Sun into OUTPUT (.jpg, .jpeg, .png or .bmp) with the\n"
        "settings of the settings window; --set overrides one setting by its name in the\n"
        "settings file.\n"
        "  --utc       the moment to show, in UTC (default: now)\n"
        "  --size      the picture's size in pixels (default: the primary screen, or 1920x1080)\n"
        "  --monitors  the picture of a whole desktop of these monitors, the primary first:\n"
        "              each its own Earth (--set Monitors=1, the default), one Earth across\n"
        "              them (Monitors=2) or the primary's on each (Monitors=0)\n"
        "  --series    N pictures STEP minutes apart, named 00000001, 00000002, ... in\n"
        "              OUTPUT's folder\n"
        "  --log       copy the diagnostic log lines to standard error\n"
        "  --help, -h  show this text\n"
        "  --version   show the program's version\n"
        "\n"
        "Ctrl+C (or SIGTERM, SIGHUP) stops after the picture being made.\n"
        "Exit status: 0 every picture was written, 1 a render or a save failed, 2 bad\n"
        "arguments, 128 + the signal's number when stopped by a signal.\n");
}

QString RenderVersion() {
    return QStringLiteral("vantrel-orbilune-render " VO_VERSION_STRING);
}

RenderOptionsResult ParseRenderOptions(const QStringList& arguments) {
    RenderOptions options;
    bool stepGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool takesValue = arg == "--utc" || arg == "--size" || arg == "--set" ||
                                arg == "--series" || arg == "--step" || arg == "--monitors";
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            // Fresh options drop whatever was parsed so far, and returning here skips the OUTPUT
            // checks. An argument refused earlier in the line still wins over a later --help.
            RenderOptions shown;
            (arg == "--version" ? shown.showVersion : shown.showHelp) = true;
            return {std::move(shown), QString()};
        }
        // This check is what makes each ++i below stay inside the list. The next argument is taken
        // as the value whatever it looks like, even when it starts with "--".
        if (takesValue && i + 1 == arguments.size())
            return Refuse(arg + " needs a value");
        if (arg == "--utc") {
            options.utc = ParseUtc(arguments[++i]);
            if (!options.utc)
                return Refuse("not a date and time \"YYYY-MM-DD HH:MM[:SS]\": " + arguments[i]);
        } else if (arg == "--size") {
            options.size = ParseSize(arguments[++i]);
            if (!options.size)
                return Refuse(
                    QStringLiteral(
                        "not a size from 1x1 up to %1 pixels a side and %2 pixels in all: ")
                        .arg(kMaxOutputSide)
                        .arg(kMaxOutputPixels) +
                    arguments[i]);
        } else if (arg == "--monitors") {
            options.monitors = render::ParseScreenLayout(arguments[++i]);
            // The bounds go back through ParseSize as text, so that a desktop of monitors obeys
            // the same side and pixel limits as --size. A layout that did not parse is refused
            // before its placeholder size is looked at.
            const QSize bounds = options.monitors ? options.monitors->Bounds().size() : QSize();
            if (!options.monitors ||
                !ParseSize(QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())))
                return Refuse(QStringLiteral("not monitors WxH+X+Y,... within %1 pixels a side "
                                             "and %2 pixels in all: ")
                                  .arg(kMaxOutputSide)
                                  .arg(kMaxOutputPixels) +
                              arguments[i]);
        } else if (arg == "--set") {
            const QString& assignment = arguments[++i];
            const qsizetype equals = assignment.indexOf(u'=');
            // Covers both a missing "=" (-1) and an empty name (0). Only the first "=" splits, so
            // "A=b=c" gives the name A and the value "b=c", and "A=" gives an empty value.
            if (equals <= 0)
                return Refuse("--set takes Name=Value: " + assignment);
            const QString name = assignment.left(equals), value = assignment.mid(equals + 1);
            // The assignment is tried on a throwaway settings object, so a mistake is refused
            // before any rendering. The accepted pairs are kept in the order given, which is the
            // order in which main applies them.
            CVOSettings check;
            if (!check.SetFromText(name, value))
                return Refuse("unknown setting or a value it cannot take: " + assignment);
            options.settings.emplace_back(name, value);
        } else if (arg == "--series" || arg == "--step") {
            const auto value = ParsePositive(arguments[++i]);
            if (!value)
                return Refuse(arg + " takes a whole number of at least 1: " + arguments[i]);
            (arg == "--series" ? options.seriesCount : options.stepMinutes) = *value;
            stepGiven |= arg == "--step";
        } else if (arg == "--log") {
            options.mirrorLog = true;
        } else if (arg.startsWith("--") && arg.size() > 2) {
            return Refuse("unknown option " + arg);
        } else if (options.output.isEmpty()) {
            // A word with a single dash, or a bare "--", is taken as OUTPUT as well; the extension
            // check after the loop decides whether it can stand.
            options.output = arg;
        } else {
            return Refuse("only one OUTPUT may be given: " + arg);
        }
    }
    if (options.output.isEmpty())
        return Refuse("OUTPUT is missing");
    if (!HasImageExtension(options.output))
        return Refuse("OUTPUT must end in .jpg, .jpeg, .png or .bmp: " + options.output);
    // A series of one needs no step, and --step without --series is accepted.
    if (options.seriesCount > 1 && !stepGiven)
        return Refuse("--series needs --step");
    if (options.size && options.monitors)
        return Refuse("--size and --monitors cannot both be given");
    return {std::move(options), QString()};
}

QString SeriesOutputPath(const QString& output, int index, int count) {
    // A single picture keeps the name the user gave; numbering starts with a count of two.
    if (count == 1)
        return output;
    const QFileInfo info(output);
    // Only the folder and the extension of OUTPUT are used, so its base name does not appear in a
    // series: index 0 of /tmp/earth.png gives /tmp/00000001.png, index 11 gives /tmp/00000012.png.
    // A plain "earth.png" has the folder ".". Eight is the least width, so longer numbers are not
    // cut.
    return info.path() + QStringLiteral("/%1.").arg(index + 1, 8, 10, QChar(u'0')) + info.suffix();
}
