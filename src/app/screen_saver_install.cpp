/*
 * Edits xscreensaver's settings file so that it runs this project's screen saver, or gives the
 * earlier choice back. The command line built from the program's path doubles as the entry's
 * identity: both directions compare the selected entry with that exact string first. The file is
 * read whole, changed in memory and written once at the end, so a return before that leaves it as
 * it was. The earlier choice travels between the two directions in the settings' OldSS.
 */
#include "app/screen_saver_install.h"

#include "platform/atomic_file.h"
#include "platform/file_name.h"
#include "platform/program_folder.h"
#include "platform/xscreensaver_settings.h"
#include "settings/vo_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace {

// True when this process may write the existing file `path` (open for writing, nothing written).
bool Writable(const QString& path) {
    // Without O_CREAT and O_TRUNC the open neither makes the file nor empties it.
    const int fd = ::open(platform::FileNameBytes(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QString ScreenSaverProgramPath() {
    return platform::ProgramBesideThisOne(QStringLiteral("vantrel-orbilune-screensaver"));
}

QString ScreenSaverCommand(const QString& programPath) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_/.+,@%=-]+$"));
    static const QRegularExpression unwritable(QStringLiteral("[\\x00-\\x1f\\x7f\\\\]"));
    if (programPath.contains(unwritable))
        return QString();
    QString path = programPath;
    // Outside the plain set the path is quoted for the shell: /opt/my apps/x becomes '/opt/my
    // apps/x' -root, while /usr/bin/x stays bare.
    if (!plain.match(path).hasMatch()) {
        // Single quotes: xscreensaver takes a leading double quote for an entry's name.
        path.replace(u'\'', QStringLiteral("'\\''"));
        path = u'\'' + path + u'\'';
    }
    return path + QStringLiteral(" -root");
}

void InstallScreenSaver(CVOSettings& settings, bool install) {
    const QString programPath = ScreenSaverProgramPath();
    QString path = platform::XScreenSaverSettingsPath();
    if (programPath.isEmpty() || path.isEmpty())
        return;
    // A linked settings file is edited where it lies.
    const QFileInfo info(path);
    // canonicalFilePath() is empty for a link whose target is missing, so such a link keeps its
    // own path.
    if (info.isSymLink() && info.exists())
        path = info.canonicalFilePath();

    QByteArray text;
    QFile file(path);
    const bool exists = file.exists();
    if (exists) {
        if (!file.open(QIODevice::ReadOnly) || QFileInfo(path).isDir()) {
            qWarning("vantrel-orbilune: cannot read xscreensaver's settings %s",
                     qUtf8Printable(path));
            return;
        }
        text = file.readAll();
        file.close();
    }

    const QString own = ScreenSaverCommand(programPath);
    if (own.isEmpty()) {
        qWarning("vantrel-orbilune: xscreensaver's settings %s are left as they are: the screen "
                 "saver's path %s holds a control character or a backslash, which xscreensaver's "
                 "list of programs cannot hold",
                 qUtf8Printable(path), qUtf8Printable(programPath));
        return;
    }
    platform::XScreenSaverSettings xscreensaver(text);
    const QString current = xscreensaver.SelectedProgram();
    if (install) {
        // Returning here also keeps a second install from storing our own entry as OldSS and
        // losing the earlier choice.
        if (current == own)
            return;
        settings.SetOldSS(current);
        const std::optional<int> listed = xscreensaver.FindProgram(own);
        xscreensaver.SetSelected(listed ? *listed : xscreensaver.AddProgram(own));
        xscreensaver.SetMode(QStringLiteral("one"));
    } else {
        // Another entry selected, or none, means the choice has moved on since the install, so it
        // stays.
        if (current != own)
            return;
        const QString old = settings.GetOldSS();
        const std::optional<int> oldIndex =
            old.isEmpty() ? std::nullopt : xscreensaver.FindProgram(old);
        if (oldIndex)
            xscreensaver.SetSelected(*oldIndex);
        else
            xscreensaver.SetMode(QStringLiteral("random"));
    }

    // The new file keeps the old one's mode.
    QString error = QStringLiteral("the file is read-only");
    const QByteArray bytes = xscreensaver.Text();
    // An existing file is tested first; when it refuses writing, the write is skipped and the
    // error keeps its initial text for the warning.
    if ((exists && !Writable(path)) ||
        !platform::WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()),
                                       &error)) {
        qWarning("vantrel-orbilune: cannot write xscreensaver's settings %s: %s",
                 qUtf8Printable(path), qUtf8Printable(error));
        return;
    }
}
