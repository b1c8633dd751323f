/*
 * Reads and edits the lock screen's keys in the text of kscreenlockerrc without parsing the rest
 * of it. KdeConfigValue and WithKdeConfigValue go through the text line by line, tracking the
 * current group header. Saved and Shows read through the first, while Show and Restore both turn
 * their work into a list of named changes for Write, which applies them in memory and then writes
 * the file once. Saved has to be called before Show, because nothing here remembers the earlier
 * values.
 */
#include "desktop/lock_screen_kde.h"

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cerrno>
#include <vector>

namespace desktop {
namespace {

constexpr char kGreeter[] = "Greeter";
// Only the outermost brackets are left off, as in what GroupOf returns, so the two compare byte
// for byte and WithKdeConfigValue can put '[' and ']' around it to write a header.
constexpr char kImageGroup[] = "Greeter][Wallpaper][org.kde.image][General";
constexpr char kImagePlugin[] = "org.kde.image";
// QtQuick's Image.Stretch, the fill mode of the org.kde.image wallpaper.
constexpr char kFillModeStretch[] = "0";

struct Entry {
    const char* name; // in the saved JSON
    const char* group;
    const char* key;
};
// Saved, Restore and Write share the first column. Renaming one there would make Restore miss it
// in JSON saved earlier and remove the key instead of putting its value back.
constexpr Entry kEntries[] = {
    {"WallpaperPlugin", kGreeter, "WallpaperPlugin"},
    {"Image", kImageGroup, "Image"},
    {"FillMode", kImageGroup, "FillMode"},
};

// The inside of a group header line ("[a][b]" gives "a][b"); nothing for another line.
std::optional<QByteArray> GroupOf(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.endsWith(']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.size() - 2);
}

// The key of an entry line ("Image=..." gives "Image"); empty for another line.
QByteArray KeyOf(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf('=');
    if (trimmed.startsWith('#') || equals <= 0)
        return QByteArray();
    return trimmed.left(equals).trimmed();
}

// Removes the entry at `line`; a group left without entries goes as well, with the blank line
// that set it apart from the group before when it was the last.
void RemoveEntry(QList<QByteArray>& lines, qsizetype line, qsizetype header) {
    lines.removeAt(line);
    // The entry is already gone, so only blank lines may remain up to the next header or the end.
    // Any other line, a comment too, keeps the group.
    qsizetype end = header + 1;
    while (end < lines.size() && !GroupOf(lines[end])) {
        if (!lines[end].trimmed().isEmpty())
            return;
        ++end;
    }
    // In the middle of the file the blank line before the header stays, to separate the
    // neighbours; at the end it would be left dangling.
    const bool last = end == lines.size();
    lines.erase(lines.begin() + header, lines.begin() + end);
    if (last && header > 0 && lines[header - 1].trimmed().isEmpty())
        lines.removeAt(header - 1);
}

// Show writes this form and Shows compares against it byte for byte, so both must build it here: a
// space in the path becomes %20.
QByteArray ImageUrl(const QString& imagePath) {
    return QUrl::fromLocalFile(imagePath).toEncoded();
}

} // namespace

std::optional<QByteArray> KdeConfigValue(const QByteArray& text, const QByteArray& group,
                                         const QByteArray& key) {
    QByteArray current;
    for (const QByteArray& line : text.split('\n')) {
        if (const std::optional<QByteArray> header = GroupOf(line)) {
            current = *header;
            continue;
        }
        // Cutting at the first equals sign keeps later ones in the value: Image=a=b gives a=b. The
        // first match wins.
        if (current == group && KeyOf(line) == key)
            return line.mid(line.indexOf('=') + 1).trimmed();
    }
    return std::nullopt;
}

QByteArray WithKdeConfigValue(const QByteArray& text, const QByteArray& group,
                              const QByteArray& key, const std::optional<QByteArray>& value) {
    QList<QByteArray> lines = text.split('\n');
    // split gives a last, empty element for text that ends in a line break.
    const bool endsWithBreak = text.isEmpty() || text.endsWith('\n');
    if (endsWithBreak)
        lines.removeLast();
    QByteArray current;
    qsizetype groupEnd = -1;    // after the group's last entry line, once the group was seen
    qsizetype groupHeader = -1; // the line of the group's header
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QByteArray> header = GroupOf(lines[i])) {
            current = *header;
            // Both hold the index after the header, so an empty group takes its first entry right
            // there and RemoveEntry is given groupHeader - 1.
            if (current == group)
                groupEnd = groupHeader = i + 1;
            continue;
        }
        if (current != group)
            continue;
        if (KeyOf(lines[i]) == key) {
            if (value)
                lines[i] = key + '=' + *value;
            else
                RemoveEntry(lines, i, groupHeader - 1);
            // Returning here also ends the loop before it could use indexes that RemoveEntry has
            // shifted. When the only group went, the text becomes empty, not a lone line break.
            return lines.join('\n') + (endsWithBreak && !lines.isEmpty() ? "\n" : "");
        }
        if (!lines[i].trimmed().isEmpty())
            groupEnd = i + 1;
    }
    if (!value)
        return text;
    const QByteArray entry = key + '=' + *value;
    // groupEnd stops after the last line that is not blank. For the lines [Greeter], A=1, a blank
    // one and [Other] it is 2, so the new entry goes under A=1 and above the blank line.
    if (groupEnd >= 0) {
        lines.insert(groupEnd, entry);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << '[' + group + ']' << entry;
    }
    return lines.join('\n') + '\n';
}

QString KdeLockScreen::FilePath() const {
    return m_configFolder.isEmpty() ? QString()
                                    : m_configFolder + QStringLiteral("/kscreenlockerrc");
}

QString KdeLockScreen::Saved() const {
    QFile file(FilePath());
    QByteArray text;
    // A missing file reads as empty text and saves a null for each key, so Restore removes them
    // again. A file that exists but cannot be opened gives the empty result instead.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        text = file.readAll();
    }
    QJsonObject saved;
    for (const Entry& entry : kEntries) {
        const std::optional<QByteArray> value = KdeConfigValue(text, entry.group, entry.key);
        saved.insert(QString::fromLatin1(entry.name),
                     value ? QJsonValue(QString::fromUtf8(*value)) : QJsonValue());
    }
    return QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact));
}

bool KdeLockScreen::Shows(const QString& imagePath) const {
    QFile file(FilePath());
    if (imagePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // Without a plugin named, the greeter takes org.kde.image.
    const QByteArray plugin =
        KdeConfigValue(text, kGreeter, "WallpaperPlugin").value_or(kImagePlugin);
    // A missing Image is nothing, which never equals a URL. The fill mode plays no part in the
    // answer.
    return plugin == kImagePlugin &&
           KdeConfigValue(text, kImageGroup, "Image") == ImageUrl(imagePath);
}

WallpaperStatus KdeLockScreen::Show(const QString& imagePath) {
    if (imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    return Write({{"WallpaperPlugin", QByteArray(kImagePlugin)},
                  {"Image", ImageUrl(imagePath)},
                  {"FillMode", QByteArray(kFillModeStretch)}});
}

WallpaperStatus KdeLockScreen::Restore(const QString& saved) {
    QJsonObject values;
    if (WallpaperStatus status = ReadSavedLockScreen(saved, &values); !status.Ok())
        return status;
    // A key not saved (or nothing saved at all) is removed: the greeter's default applies.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> changes;
    for (const Entry& entry : kEntries) {
        const QJsonValue value = values.value(QString::fromLatin1(entry.name));
        changes.push_back({entry.name, value.isString()
                                           ? std::optional<QByteArray>(value.toString().toUtf8())
                                           : std::nullopt});
    }
    return Write(changes);
}

WallpaperStatus KdeLockScreen::Write(
    const std::vector<std::pair<const char*, std::optional<QByteArray>>>& changes) const {
    QString path = FilePath();
    if (path.isEmpty())
        return WallpaperStatus::Failure(-ENOENT, QStringLiteral("There is no config folder."));
    QDir().mkpath(m_configFolder);
    // A linked file is edited where it lies.
    const QFileInfo info(path);
    // canonicalFilePath is empty for a link whose target is missing, hence the exists check; such
    // a link keeps its own path.
    if (info.isSymLink() && info.exists())
        path = info.canonicalFilePath();
    QFile file(path);
    QByteArray text;
    const bool exists = file.exists();
    if (exists) {
        if (!file.open(QIODevice::ReadOnly))
            return WallpaperStatus::Failure(
                -EACCES, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        text = file.readAll();
        file.close();
    }
    QByteArray changed = text;
    // Each change works on the text the previous one left, so all of them reach the file in one
    // write.
    for (const auto& [name, value] : changes) {
        for (const Entry& entry : kEntries) {
            if (qstrcmp(entry.name, name) == 0)
                changed = WithKdeConfigValue(changed, entry.group, entry.key, value);
        }
    }
    // Having nothing to change counts as success and leaves the file untouched.
    if (changed == text)
        return {};
    // The new file keeps the old one's mode.
    QString error;
    if (!platform::WriteFileAtomically(path, std::string_view(changed.constData(), changed.size()),
                                       &error))
        return WallpaperStatus::Failure(-EIO,
                                        QStringLiteral("Cannot write %1: %2").arg(path, error));
    return {};
}

std::unique_ptr<LockScreenPicture> CreateKdeLockScreen() {
    return std::make_unique<KdeLockScreen>(
        platform::GetSpecialFolderPath(platform::SpecialFolder::Config));
}

} // namespace desktop
