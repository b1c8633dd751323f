#include "desktop/pcmanfm_desktops.h"

#include "desktop/x11_desktop_windows.h"
#include "desktop/x11_monitors.h"
#include "platform/atomic_file.h"
#include "platform/process_stat.h"
#include "platform/user_folders.h"
#include "platform/xcb_reply.h"
#include "platform/xcb_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

// The keys of a desktop group that say which picture it shows and how.
bool IsPictureKey(const QString& key) {
    static const QRegularExpression keys(
        QStringLiteral("^(wallpaper|wallpaper_mode|wallpaper_common|wallpapers_configured|"
                       "wallpaper[0-9]+)$"));
    return keys.match(key).hasMatch();
}

// A value as GLib's key files read it back: backslashes and controls escaped, a leading space
// kept.
QString KeyFileValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    if (escaped.startsWith(u' '))
        escaped.replace(0, 1, QStringLiteral("\\s"));
    return escaped;
}

// Announces the current workspace again without changing it: a change that appends nothing
// still tells every client that watches the root window's property. Nothing when no window
// manager keeps the property.
void AnnounceCurrentDesktop(const platform::DisplayConnection& x) {
    if (!x.root() || !platform::CardinalProperty(x.get(), x.root(), "_NET_CURRENT_DESKTOP"))
        return;
    const xcb_atom_t atom = platform::InternAtom(x.get(), "_NET_CURRENT_DESKTOP", true);
    xcb_change_property(x.get(), XCB_PROP_MODE_APPEND, x.root(), atom, XCB_ATOM_CARDINAL, 32, 0,
                        nullptr);
    xcb_flush(x.get());
    platform::Reply(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

// pcmanfm's desktop windows in the order it made them: X gives a client's windows rising ids,
// and pcmanfm makes its desktops' windows in the order of their files.
std::vector<X11DesktopWindow> PcmanfmWindows(const platform::DisplayConnection& x) {
    std::vector<X11DesktopWindow> windows = FindX11DesktopWindows(x.get(), x.root());
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const X11DesktopWindow& w) {
                                     return w.instance != QStringLiteral("pcmanfm");
                                 }),
                  windows.end());
    std::sort(windows.begin(), windows.end(),
              [](const X11DesktopWindow& a, const X11DesktopWindow& b) { return a.id < b.id; });
    return windows;
}

// The words of a process's command line.
QStringList CommandLine(uint32_t pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QByteArray& word : file.readAll().split('\0'))
        words << QFile::decodeName(word);
    return words;
}

// The profile a pcmanfm runs with ("default" unless told).
QString ProfileOf(const QStringList& words) {
    for (int i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if ((word == QStringLiteral("--profile") || word == QStringLiteral("-p")) &&
            i + 1 < words.size())
            return words[i + 1];
        if (word.startsWith(QStringLiteral("--profile=")))
            return word.mid(10);
    }
    return QStringLiteral("default");
}

// The link a later desktop is given: beside its pictures, under a name no cleaning removes.
QString LinkFor(const PcmanfmDesktop& desktop) {
    const QFileInfo picture(desktop.picture);
    const QString suffix = picture.suffix().isEmpty() ? QString() : u'.' + picture.suffix();
    return picture.path() + QStringLiteral("/Vantrel Orbilune Wallpaper desktop %1%2")
                                .arg(desktop.index)
                                .arg(suffix);
}

// Makes `link` name `picture` (a file beside it), replacing what it named in one step.
bool PointLink(const QString& link, const QString& picture) {
    const QByteArray target = QFile::encodeName(QFileInfo(picture).fileName());
    const QByteArray path = QFile::encodeName(link);
    const QByteArray temporary = path + ".link-" + QByteArray::number(getpid());
    unlink(temporary.constData());
    if (symlink(target.constData(), temporary.constData()) != 0)
        return false;
    if (rename(temporary.constData(), path.constData()) != 0) {
        unlink(temporary.constData());
        return false;
    }
    return true;
}

qint64 ModifiedAt(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mtime : 0;
}

} // namespace

QString WithPicturePerWorkspace(const QString& text, const QString& picture, int workspaces) {
    QStringList ours{QStringLiteral("wallpaper_mode=stretch"), QStringLiteral("wallpaper_common=0"),
                     QStringLiteral("wallpapers_configured=%1").arg(workspaces)};
    for (int i = 0; i < workspaces; ++i)
        ours << QStringLiteral("wallpaper%1=%2").arg(i).arg(KeyFileValue(picture));
    QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList out;
    bool inDesktop = false, placed = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            inDesktop = trimmed == QStringLiteral("[*]");
            out << line;
            if (inDesktop && !placed) {
                out << ours;
                placed = true;
            }
            continue;
        }
        if (inDesktop && IsPictureKey(trimmed.section(u'=', 0, 0).trimmed()))
            continue;
        out << line;
    }
    if (!placed)
        out = QStringList{QStringLiteral("[*]")} + ours + out;
    return out.join(u'\n') + u'\n';
}

int CountPcmanfmDesktopWindows() {
    const platform::DisplayConnection x;
    return x.root() ? int(PcmanfmWindows(x).size()) : 0;
}

PcmanfmDesktops FindPcmanfmDesktops(const std::vector<MonitorPicture>& monitors,
                                    const QString& picture) {
    const platform::DisplayConnection x;
    if (!x.root())
        return {};
    const std::vector<X11DesktopWindow> windows = PcmanfmWindows(x);
    if (windows.empty())
        return {};
    const uint32_t pid =
        platform::CardinalProperty(x.get(), windows.front().id, "_NET_WM_PID").value_or(0);
    PcmanfmDesktops found;
    found.started = pid ? platform::ProcessStartedAt(pid) : 0;
    found.windows = int(windows.size());
    found.profileDir = platform::GetSpecialFolderPath(platform::SpecialFolder::Config) +
                       QStringLiteral("/pcmanfm/") +
                       ProfileOf(pid ? CommandLine(pid) : QStringList());
    QString noX;
    const std::optional<X11Monitors> screen = ReadX11Monitors(&noX);
    found.workspaces = screen ? screen->workspaces : 1;
    for (size_t i = 0; i < windows.size(); ++i) {
        const QRect area = windows[i].area;
        const auto monitor =
            std::find_if(monitors.begin(), monitors.end(),
                         [&](const MonitorPicture& m) { return m.geometry == area; });
        if (monitor != monitors.end()) {
            found.desktops.push_back({int(i), monitor->monitor, monitor->path});
            continue;
        }
        // One picture for every monitor: each window over an output (GTK's monitors are
        // RandR's outputs) shows it.
        if (!monitors.empty() || !screen)
            continue;
        for (const auto& [output, outputArea] : screen->outputAreas) {
            if (outputArea == area) {
                found.desktops.push_back({int(i), output, picture});
                break;
            }
        }
    }
    return found;
}

PcmanfmDesktopsResult ShowOnLaterDesktops(const PcmanfmDesktops& found) {
    PcmanfmDesktopsResult result;
    const auto later = std::find_if(found.desktops.begin(), found.desktops.end(),
                                    [](const PcmanfmDesktop& d) { return d.index > 0; });
    if (later == found.desktops.end())
        return result;
    QDir().mkpath(found.profileDir);
    for (auto desktop = later; desktop != found.desktops.end(); ++desktop) {
        const QString link = LinkFor(*desktop);
        const QString path =
            found.profileDir + QStringLiteral("/desktop-items-%1.conf").arg(desktop->index);
        QFile file(path);
        const QString before =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.close();
        const QString after = WithPicturePerWorkspace(before, link, found.workspaces);
        QString error;
        if (!PointLink(link, desktop->picture)) {
            result.failure =
                QStringLiteral("%1 could not be made: %2.").arg(link, qt_error_string(errno));
            continue;
        }
        // A desktop reads its file when it starts: one that started after the file named the
        // link shows the link's picture. A start is known to within two seconds.
        const bool read =
            after == before && found.started > 0 && ModifiedAt(path) + 2 < found.started;
        if (after != before && !platform::WriteFileAtomically(path, after.toStdString(), &error)) {
            result.failure = QStringLiteral("%1 could not be written: %2").arg(path, error);
            continue;
        }
        (read ? result.reached : result.waiting) << desktop->monitor;
    }
    AnnounceCurrentDesktop(platform::DisplayConnection());
    return result;
}

} // namespace desktop
