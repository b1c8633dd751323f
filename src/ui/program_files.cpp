/*
 * Builds paths in the program folder for the help pages and the icon, with an empty path standing
 * for an unknown folder all the way through, and falls back from a translated page to the default
 * one and from the icon file to the desktop theme.
 */
#include "ui/program_files.h"

#include "platform/program_folder.h"
#include "settings/vo_settings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

QString ProgramFilePath(const QString& name) {
    const QString folder = GetProgramFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

QString MainProgramPath() {
    return platform::ProgramBesideThisOne(QStringLiteral("vantrel-orbilune"));
}

QString HelpPagePath(const QString& topic) {
    // The page in the user's language where there is one ("help/de/general.htm").
    const QString language = QLocale().name().section(u'_', 0, 0);
    // The part before the underscore turns "de_AT" into "de"; English and the C locale go straight
    // to the untranslated page.
    if (!language.isEmpty() && language != QStringLiteral("en") &&
        language != QStringLiteral("C")) {
        const QString translated =
            ProgramFilePath(QStringLiteral("help/%1/%2").arg(language, topic));
        if (!translated.isEmpty() && QFileInfo::exists(translated))
            return translated;
    }
    // Not tested for existence, so a missing page shows up when it is opened.
    return ProgramFilePath(QStringLiteral("help/") + topic);
}

void OpenHelpPage(const QString& topic) {
    const QString path = HelpPagePath(topic);
    if (path.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        qWarning("vantrel-orbilune: cannot open the help page %s", qUtf8Printable(path));
}

QIcon ApplicationIcon() {
    const QString path = ProgramFilePath(QStringLiteral("vantrel-orbilune.png"));
    if (!path.isEmpty() && QFileInfo::exists(path))
        return QIcon(path);
    return QIcon::fromTheme(QStringLiteral("vantrel-orbilune"));
}
