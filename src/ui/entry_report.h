#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

// What the checks of the window's fields found before anything is stored or drawn, and the
// marks that show it at the fields themselves.
//
// A refused field holds text that cannot be stored ("abc" for a number); an adjusted field held
// a value beyond its range and now shows the value that will be kept; a warned field names a
// file that cannot be read, which the user may keep all the same. Every field named is marked
// (a tinted background, the problem as its tool tip and accessible description) until its text
// changes (an edit by the user, or the page loading it anew).
class CEntryReport {
public:
    enum class Kind { Refused, Adjusted, Warned };

    void Add(Kind kind, QWidget* field, const QString& text);
    bool IsEmpty() const { return m_entries.empty(); }
    // Whether the user has to look again before going on: a field refused or adjusted.
    bool MustStop() const;
    // The first field named, to show and focus; nullptr when none is.
    QWidget* FirstField() const;
    // The message that names every finding, one a line, under a heading for each kind.
    QString Message() const;

private:
    struct Entry {
        Kind kind;
        QWidget* field;
        QString text;
    };
    QStringList TextsOf(Kind kind) const;
    std::vector<Entry> m_entries;
};

// Marks `field` with `problem`, or clears its mark when `problem` is empty. A QLineEdit loses
// its mark when its text changes.
void MarkEntry(QWidget* field, const QString& problem);
// The problem `field` is marked with, or an empty text.
QString EntryMark(const QWidget* field);

// The number in `edit`, the field called `name`, in [low, high]. Text that is no number is
// refused; a value outside the range is brought to the nearer end, written back into the edit
// with `decimals` decimals (C's full stop) and reported. Nothing for a disabled edit or refused
// text.
std::optional<double> CheckNumberEntry(CEntryReport& report, QLineEdit* edit, const QString& name,
                                       double low, double high, int decimals);
// The same for a whole number.
std::optional<int> CheckWholeEntry(CEntryReport& report, QLineEdit* edit, const QString& name,
                                   int low, int high);
