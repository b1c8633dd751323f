/*
 * Turns the arguments and the window ID from the environment into one SaverCommand, or into
 * nothing when they fit no known form. ParseSaverCommand compares the first argument as OptionName
 * reduces it. IDs from either source pass through ParseWindowId, so the same limits hold for both.
 */
#include "screensaver/saver_command_line.h"

namespace {

// "/s", "-s", "/S" → "s"; "--root" → "root", as xscreensaver 6 writes the options it passes;
// empty when the argument is no option.
QString OptionName(const QString& argument) {
    if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-'))
        return QString();
    // A bare "--" fails the size test and comes out below as "-", which matches no option.
    if (argument.size() > 2 && argument.startsWith(QStringLiteral("--")))
        return argument.mid(2).toLower();
    return argument.mid(1).toLower();
}

} // namespace

QString SaverUsage() {
    return QStringLiteral(
        "usage: vantrel-orbilune-screensaver [/s | /c | /p ID | -window-id ID | -root]");
}

std::optional<uint32_t> ParseWindowId(const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    const qulonglong value = trimmed.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                                 ? trimmed.mid(2).toULongLong(&ok, 16)
                                 : trimmed.toULongLong(&ok, 10);
    // The number is read in 64 bits and then checked, not cut: 0x100000001 is refused instead of
    // becoming window 1.
    if (!ok || value == 0 || value > 0xFFFFFFFFull)
        return std::nullopt;
    return uint32_t(value);
}

std::optional<SaverCommand> ParseSaverCommand(const QStringList& arguments,
                                              const QString& xscreensaverWindow) {
    using Mode = SaverCommand::Mode;
    const auto inWindow = [](uint32_t id) { return SaverCommand{Mode::InWindow, id}; };
    // An unset or unreadable variable is no error; the choices below then fall back to full screen
    // or the root window.
    const auto hostWindow = ParseWindowId(xscreensaverWindow);

    if (arguments.isEmpty())
        return hostWindow ? inWindow(*hostWindow) : SaverCommand{};
    const QString option = OptionName(arguments[0]);
    if (arguments.size() == 1) {
        if (option == u"s")
            return SaverCommand{};
        if (option == u"c" || option.startsWith(QStringLiteral("c:")))
            return SaverCommand{Mode::Configure};
        if (option == u"root")
            return hostWindow ? inWindow(*hostWindow) : SaverCommand{Mode::Root};
    }
    if (arguments.size() == 2 && (option == u"p" || option == u"window-id")) {
        if (const auto id = ParseWindowId(arguments[1]))
            return inWindow(*id);
    }
    return std::nullopt;
}
