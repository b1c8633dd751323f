/*
 * Keeps the settings file as a vector of lines and, beside it, an index of settings built by
 * Index, each with its key and line range. Readers look a setting up with Find and join its lines
 * with Value. Edits change m_lines directly and then call Index again, because inserted or erased
 * lines shift the stored ranges. Text joins the lines back into a file.
 */
#include "platform/xscreensaver_settings.h"

#include <QRegularExpression>

namespace platform {
namespace {

// True when the line goes on in the next one: it ends in an odd number of backslashes.
bool Continues(const QByteArray& line) {
    // Backslashes pair up as escaped ones: two at the end leave none over and the value ends
    // there, while three leave one that continues the line.
    qsizetype count = 0;
    for (qsizetype i = line.size() - 1; i >= 0 && line[i] == '\\'; --i)
        ++count;
    return count % 2 == 1;
}

bool IsComment(const QByteArray& line) {
    const QByteArray text = line.trimmed();
    return text.startsWith('#') || text.startsWith('!');
}

// An entry's command: without the disabled mark and the visual name ("GL:", "default-n:").
QString EntryCommand(QByteArray entry) {
    entry = entry.trimmed();
    if (entry.startsWith('-'))
        entry = entry.mid(1).trimmed();
    // The colon must be followed by white space or the end, so a command with a colon inside its
    // first word is left whole. "- GL: \t glmatrix -root" loses the dash, then "GL: ", and comes
    // out as "glmatrix -root".
    static const QRegularExpression visual(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*:(\\s|$)"));
    QString command = QString::fromUtf8(entry);
    const QRegularExpressionMatch match = visual.match(command);
    if (match.hasMatch())
        command = command.mid(match.capturedLength());
    return command.trimmed();
}

constexpr char kEntryIndent[] = "\t\t\t\t";
// As text this is a space, the separator (a backslash and an n) and one more backslash that
// continues the line.
constexpr char kEntryEnd[] = " \\n\\";

} // namespace

QString XScreenSaverSettingsPath() {
    const QByteArray home = qgetenv("HOME");
    return home.isEmpty() ? QString()
                          : QString::fromLocal8Bit(home) + QStringLiteral("/.xscreensaver");
}

XScreenSaverSettings::XScreenSaverSettings(const QByteArray& text) {
    if (!text.isEmpty()) {
        for (const QByteArray& line : text.split('\n'))
            m_lines.push_back(line);
        // "a\nb\n" splits into "a", "b" and an empty piece. That last piece is no line of the
        // file, so it is dropped and the flag makes Text() write the final newline again.
        m_endsWithNewline = text.endsWith('\n');
        if (m_endsWithNewline)
            m_lines.pop_back();
    }
    Index();
}

QByteArray XScreenSaverSettings::Text() const {
    QByteArray text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += m_lines[i];
    }
    if (m_endsWithNewline && !m_lines.empty())
        text += '\n';
    return text;
}

void XScreenSaverSettings::Index() {
    m_settings.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QByteArray& line = m_lines[i];
        // Tested only where a setting could begin; a continuation line belongs to its setting even
        // when it is blank or starts with '#'.
        if (line.trimmed().isEmpty() || IsComment(line))
            continue;
        size_t last = i;
        // The bound matters when the file's last line ends in a backslash: the setting then ends
        // there.
        while (Continues(m_lines[last]) && last + 1 < m_lines.size())
            ++last;
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            QByteArray key = line.left(colon).trimmed().toLower();
            if (key.startsWith('*'))
                key = key.mid(1);
            m_settings.push_back({key, i, last});
        }
        // Skips the continuation lines, also when the first line had no usable colon, so none of
        // them is taken for a setting.
        i = last;
    }
}

// Keys are stored in lower case, so `key` must be given in lower case. The pointer leads into
// m_settings and is no longer valid after the next Index().
const XScreenSaverSettings::Setting* XScreenSaverSettings::Find(const char* key) const {
    // A later line overrides an earlier one of the same key.
    for (auto it = m_settings.rbegin(); it != m_settings.rend(); ++it)
        if (it->key == key)
            return &*it;
    return nullptr;
}

// The lines are joined without anything between them, and only the continuing backslash is
// dropped. The two-character "\n" separators remain for Programs() to split on.
QByteArray XScreenSaverSettings::Value(const Setting& setting) const {
    QByteArray value;
    for (size_t i = setting.first; i <= setting.last; ++i) {
        QByteArray part = m_lines[i];
        if (i == setting.first)
            part = part.mid(part.indexOf(':') + 1);
        if (Continues(part))
            part.chop(1);
        value += part;
    }
    return value;
}

QStringList XScreenSaverSettings::Programs() const {
    QStringList programs;
    const Setting* setting = Find("programs");
    if (!setting)
        return programs;
    const QByteArray value = Value(*setting);
    qsizetype start = 0;
    while (start <= value.size()) {
        qsizetype end = value.indexOf("\\n", start);
        if (end < 0)
            end = value.size();
        const QString command = EntryCommand(value.mid(start, end - start));
        // Entries without a command, such as the piece after a final separator, are left out and
        // take up no index.
        if (!command.isEmpty())
            programs.append(command);
        start = end + 2;
    }
    return programs;
}

QString XScreenSaverSettings::Mode() const {
    const Setting* setting = Find("mode");
    return setting ? QString::fromUtf8(Value(*setting).trimmed()).toLower() : QString();
}

std::optional<int> XScreenSaverSettings::Selected() const {
    const Setting* setting = Find("selected");
    if (!setting)
        return std::nullopt;
    bool ok = false;
    const int index = Value(*setting).trimmed().toInt(&ok);
    return ok ? std::optional<int>(index) : std::nullopt;
}

QString XScreenSaverSettings::SelectedProgram() const {
    const std::optional<int> selected = Selected();
    if (Mode() != QLatin1String("one") || !selected)
        return {};
    const QStringList programs = Programs();
    // A negative index or one past the end of the list gives an empty string.
    return *selected >= 0 && *selected < programs.size() ? programs[*selected] : QString();
}

std::optional<int> XScreenSaverSettings::FindProgram(const QString& command) const {
    const qsizetype index = Programs().indexOf(command);
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

int XScreenSaverSettings::AddProgram(const QString& command) {
    const QByteArray entry = kEntryIndent + command.toUtf8() + kEntryEnd;
    const Setting* setting = Find("programs");
    if (!setting) {
        // A new list at the end of the file, ended by an empty line.
        if (!m_lines.empty() && Continues(m_lines.back()))
            m_lines.emplace_back();
        m_lines.insert(m_lines.end(), {QByteArray("programs:\t\\"), entry, QByteArray()});
        m_endsWithNewline = true;
    } else if (setting->last > setting->first && m_lines[setting->last].trimmed().isEmpty()) {
        // The usual layout: one entry a line, the list ended by an empty line.
        m_lines.insert(m_lines.begin() + qsizetype(setting->last), entry);
    } else {
        // The list's last line holds an entry (or the whole list is on the key's line): it gets
        // the separator and a continuation, and the new entry follows.
        const size_t last = setting->last;
        QByteArray body = m_lines[last];
        const bool continues = Continues(body);
        // Taken off for now, so that the separator can go before it; the backslash is put back
        // below.
        if (continues)
            body.chop(1);
        const QByteArray content =
            (last == setting->first ? body.mid(body.indexOf(':') + 1) : body).trimmed();
        if (!content.isEmpty() && !content.endsWith("\\n"))
            body += " \\n";
        // "programs: a" becomes "programs: a \n\", and a bare "programs:" becomes "programs:" with
        // a tab and a backslash, without a separator because no entry precedes the new one.
        body += content.isEmpty() && !continues ? "\t\\" : "\\";
        m_lines[last] = body;
        // The new entry ends in a backslash as well, so the empty line after it keeps the list
        // from running into the next setting.
        m_lines.insert(m_lines.begin() + qsizetype(last) + 1, {entry, QByteArray()});
        // True when the list was the last thing in the file, so that the added empty line is now
        // its last line.
        if (last + 1 == m_lines.size() - 2)
            m_endsWithNewline = true;
    }
    Index();
    // The new entry is the last in the list, so its index is the number of commands less one.
    return int(Programs().size()) - 1;
}

void XScreenSaverSettings::SetValue(const char* key, const QByteArray& value) {
    if (const Setting* setting = Find(key)) {
        // Keep the key as written and the white space after it.
        const QByteArray& line = m_lines[setting->first];
        qsizetype start = line.indexOf(':') + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
            ++start;
        const QByteArray replaced = line.left(start) + value;
        const size_t first = setting->first;
        // The new value does not continue, so the old continuation lines would be left standing as
        // lines of their own. For a setting of one line the range is empty.
        m_lines.erase(m_lines.begin() + qsizetype(first) + 1,
                      m_lines.begin() + qsizetype(setting->last) + 1);
        m_lines[first] = replaced;
    } else {
        // A new line before the list of programs, else at the end of the file.
        const QByteArray line = QByteArray(key) + ":\t\t" + value;
        if (const Setting* programs = Find("programs")) {
            m_lines.insert(m_lines.begin() + qsizetype(programs->first), line);
        } else {
            // A last line ending in a backslash would swallow the new setting as part of its
            // value; an empty line ends it first.
            if (!m_lines.empty() && Continues(m_lines.back()))
                m_lines.emplace_back();
            m_lines.push_back(line);
            m_endsWithNewline = true;
        }
    }
    Index();
}

void XScreenSaverSettings::SetSelected(int index) {
    SetValue("selected", QByteArray::number(index));
}

void XScreenSaverSettings::SetMode(const QString& mode) {
    SetValue("mode", mode.toUtf8());
}

} // namespace platform
