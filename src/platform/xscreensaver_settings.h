#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// xscreensaver's user settings file, "$HOME/.xscreensaver"; empty when HOME is not set.
QString XScreenSaverSettingsPath();

// The text of an xscreensaver user settings file, edited line by line: every line an edit does
// not concern is kept byte for byte, with the comments and the order of the file.
//
// The file holds "key: value" lines; a line ending in a backslash goes on in the next line.
// Lines starting with '#' or '!' are comments. The value of "programs:" is a list of entries
// separated by "\n" (a backslash and an n), one sh-syntax command each, optionally led by '-'
// (disabled: never chosen at random) and a visual name ("GL:"). "selected:" is the index of
// one entry of that list, which xscreensaver runs while "mode:" is "one".
class XScreenSaverSettings {
public:
    explicit XScreenSaverSettings(const QByteArray& text = {});

    QByteArray Text() const;

    // The command of each entry, in order: without the disabled mark and the visual name, with
    // no surrounding white space.
    QStringList Programs() const;
    // The value of "mode:" in lower case ("random", "one", "blank", "off", ...); empty when absent.
    QString Mode() const;
    // The value of "selected:"; none when absent or not a number.
    std::optional<int> Selected() const;
    // The command of the entry "selected:" points at while the mode is "one"; empty otherwise.
    QString SelectedProgram() const;

    // The index of the first entry whose command is `command`; none when it is not listed.
    std::optional<int> FindProgram(const QString& command) const;
    // Appends an entry running `command` to the list (starting a list when there is none) and
    // returns its index.
    int AddProgram(const QString& command);
    void SetSelected(int index);
    void SetMode(const QString& mode);

private:
    // One setting: the lines [first, last] of the file.
    struct Setting {
        QByteArray key;
        size_t first = 0;
        size_t last = 0;
    };

    void Index();
    const Setting* Find(const char* key) const;
    QByteArray Value(const Setting& setting) const;
    void SetValue(const char* key, const QByteArray& value);

    std::vector<QByteArray> m_lines; // without their line ends
    bool m_endsWithNewline = true;
    std::vector<Setting> m_settings;
};

} // namespace platform
