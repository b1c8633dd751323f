/*
 * Checks typed fields, collects what was found and marks the fields concerned. CheckNumberEntry
 * and CheckWholeEntry read an edit, clamp its value and add any finding to a CEntryReport, whose
 * Add marks the field at once. The report then tells whether to stop, which field to show and what
 * to say. The marks are kept as properties on the widgets and not in the report, so they outlast
 * it until MarkEntry clears them.
 */
#include "ui/entry_report.h"

#include "ui/typed_number.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

#include <algorithm>

namespace {

constexpr char kMarkProperty[] = "voEntryProblem";

// The field's background with a fifth of red blended in: visible in light and dark palettes.
QColor MarkedBase(const QColor& base) {
    // Four parts background to one part red: white becomes (248, 212, 212) and black (44, 8, 8).
    const QColor red(220, 40, 40);
    return QColor((base.red() * 4 + red.red()) / 5, (base.green() * 4 + red.green()) / 5,
                  (base.blue() * 4 + red.blue()) / 5);
}

} // namespace

void CEntryReport::Add(Kind kind, QWidget* field, const QString& text) {
    // The report does not own the field, which must live as long as FirstField may be used. A null
    // field still counts in the message, but nothing is marked.
    m_entries.push_back({kind, field, text});
    if (field)
        MarkEntry(field, text);
}

bool CEntryReport::MustStop() const {
    // Warnings alone do not stop, nor does an empty report; a kind added later would stop unless
    // it is excluded here.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const Entry& entry) { return entry.kind != Kind::Warned; });
}

QWidget* CEntryReport::FirstField() const {
    // Entries stay in the order they were added, so the order of the checks decides which field is
    // shown first.
    for (const Entry& entry : m_entries)
        if (entry.field)
            return entry.field;
    return nullptr;
}

QStringList CEntryReport::TextsOf(Kind kind) const {
    QStringList texts;
    for (const Entry& entry : m_entries)
        if (entry.kind == kind)
            texts << QStringLiteral("• ") + entry.text;
    return texts;
}

QString CEntryReport::Message() const {
    QStringList parts;
    // A kind without findings adds no heading. The kinds come in this fixed order, whatever order
    // the findings were added in.
    if (const QStringList refused = TextsOf(Kind::Refused); !refused.isEmpty())
        parts << QCoreApplication::translate(
                     "CEntryReport", "These entries cannot be stored; please correct them:") +
                     u'\n' + refused.join(u'\n');
    if (const QStringList adjusted = TextsOf(Kind::Adjusted); !adjusted.isEmpty())
        parts << QCoreApplication::translate(
                     "CEntryReport",
                     "These values were brought into range; the fields now show what will be "
                     "kept:") +
                     u'\n' + adjusted.join(u'\n');
    if (const QStringList warned = TextsOf(Kind::Warned); !warned.isEmpty())
        parts << QCoreApplication::translate(
                     "CEntryReport",
                     "These files cannot be read, and what they hold will be missing from the "
                     "picture:") +
                     u'\n' + warned.join(u'\n');
    return parts.join(QStringLiteral("\n\n"));
}

void MarkEntry(QWidget* field, const QString& problem) {
    const bool wasMarked = !EntryMark(field).isEmpty();
    if (problem.isEmpty() && !wasMarked)
        return;
    // Saved at the first mark only. Marking an already marked field again would otherwise save the
    // earlier problem as the field's own tool tip.
    if (!wasMarked)
        field->setProperty("voUnmarkedToolTip", field->toolTip());
    field->setProperty(kMarkProperty, problem);
    field->setToolTip(problem.isEmpty() ? field->property("voUnmarkedToolTip").toString()
                                        : problem);
    field->setAccessibleDescription(problem);
    QPalette palette = field->palette();
    // The parent's colour is the starting point because the field's own may be tinted already, and
    // blending again would deepen the red with each mark.
    const QColor base = field->parentWidget()
                            ? field->parentWidget()->palette().color(QPalette::Base)
                            : palette.color(QPalette::Base);
    palette.setColor(QPalette::Base, problem.isEmpty() ? base : MarkedBase(base));
    field->setPalette(palette);
    if (auto* edit = qobject_cast<QLineEdit*>(field);
        edit && !problem.isEmpty() && !edit->property("voMarkWatched").toBool()) {
        // The flag keeps a field marked many times from gathering connections. The one connection
        // stays after the mark is cleared, and later text changes then end at the early return
        // above.
        edit->setProperty("voMarkWatched", true);
        QObject::connect(edit, &QLineEdit::textChanged, edit,
                         [edit] { MarkEntry(edit, QString()); });
    }
}

QString EntryMark(const QWidget* field) {
    return field ? field->property(kMarkProperty).toString() : QString();
}

namespace {

// A field whose value was brought into its range (`below`: it was under the range) shows the
// value kept, `shown`, and the report says so.
void ShowAdjusted(CEntryReport& report, QLineEdit* edit, const QString& name, bool below,
                  const QString& shown) {
    // Read before setText overwrites it, since the message quotes what the user typed.
    const QString typed = edit->text().trimmed();
    edit->setText(shown);
    // Must follow setText: on an edit marked before, the text change clears the mark, and would
    // wipe this new one too.
    report.Add(CEntryReport::Kind::Adjusted, edit,
               (below ? QCoreApplication::translate("CEntryReport",
                                                    "%1: %2 is less than %3, so %3 is kept.")
                      : QCoreApplication::translate("CEntryReport",
                                                    "%1: %2 is more than %3, so %3 is kept."))
                   .arg(name, typed, shown));
}

} // namespace

std::optional<double> CheckNumberEntry(CEntryReport& report, QLineEdit* edit, const QString& name,
                                       double low, double high, int decimals) {
    // A disabled edit gives the same empty result as refused text but adds no finding, so the
    // report is what tells them apart.
    if (!edit->isEnabled())
        return std::nullopt;
    const std::optional<double> value = ReadTypedNumber(edit->text());
    if (!value) {
        // Passing both texts in one arg call keeps a "%1" typed by the user from being taken for a
        // placeholder.
        report.Add(CEntryReport::Kind::Refused, edit,
                   QCoreApplication::translate("CEntryReport", "%1: “%2” is not a number.")
                       .arg(name, edit->text()));
        return std::nullopt;
    }
    // std::clamp requires low <= high. A value in range comes back unchanged, so the comparison
    // below is true just when a limit was applied.
    const double kept = std::clamp(*value, low, high);
    if (kept != *value)
        ShowAdjusted(report, edit, name, *value < low, FormatTypedNumber(kept, decimals));
    return kept;
}

std::optional<int> CheckWholeEntry(CEntryReport& report, QLineEdit* edit, const QString& name,
                                   int low, int high) {
    if (!edit->isEnabled())
        return std::nullopt;
    const std::optional<int> value = ReadTypedWholeNumber(edit->text());
    if (!value) {
        report.Add(CEntryReport::Kind::Refused, edit,
                   QCoreApplication::translate("CEntryReport", "%1: “%2” is not a whole number.")
                       .arg(name, edit->text()));
        return std::nullopt;
    }
    // With a range of 1 to 60, "75" gives 60: the edit is rewritten to "60" and the report says 75
    // is more than 60.
    const int kept = std::clamp(*value, low, high);
    if (kept != *value)
        ShowAdjusted(report, edit, name, *value < low, QString::number(kept));
    return kept;
}
