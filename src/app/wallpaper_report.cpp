/*
 * Turns the result of a wallpaper step into one line of text and decides whether that line is
 * news. WallpaperReport::Take builds the success or the failure message and sends the same line to
 * the log and to the m_say callback. Two members hold what was said before, and each outcome
 * resets the other's, so a change from shown to not shown, or back, is reported again.
 */
#include "app/wallpaper_report.h"

#include "settings/diagnostic_log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "reason." with one full stop, or nothing.
QString Sentence(QString reason) {
    reason = reason.trimmed();
    // An empty reason stays empty, which lets the caller put its own default text in.
    if (!reason.isEmpty() && !reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

// "A", "A and B", "A, B and C".
QString Listed(const QStringList& items) {
    // Also keeps an empty list away from items.back() below, which needs at least one item.
    if (items.size() < 2)
        return items.join(QString());
    return QCoreApplication::translate("WallpaperReport", "%1 and %2")
        .arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.back());
}

// The file names the desktop is handed carry a number of their own at each render.
const QRegularExpression& FreshNumber() {
    static const QRegularExpression number(QStringLiteral("(Wallpaper )\\d+"));
    return number;
}

// The message as it stays from render to render: without the file's own number.
QString WithoutNumber(QString message) {
    return message.replace(FreshNumber(), QStringLiteral("\\1#"));
}

} // namespace

QString WallpaperShownMessage(const desktop::WallpaperResult& result) {
    if (!result.IsShown())
        return {};
    QString message =
        result.monitors.isEmpty()
            ? QCoreApplication::translate("WallpaperReport", "%1: set through %2")
                  .arg(result.desktop, result.means)
            : QCoreApplication::translate("WallpaperReport", "%1: set through %2 on %3")
                  .arg(result.desktop, result.means, Listed(result.monitors));
    if (!result.shows.isEmpty())
        message += QCoreApplication::translate("WallpaperReport", ", showing %1").arg(result.shows);
    // Only the file's name is tested, so a folder called "Wallpaper 3" does not add the remark.
    if (FreshNumber().match(QFileInfo(result.shows).fileName()).hasMatch())
        message += QCoreApplication::translate("WallpaperReport", " (a new name at each render)");
    return message;
}

QString WallpaperFailureMessage(const desktop::WallpaperResult& result) {
    const QString reason = Sentence(result.reason);
    switch (result.shown) {
    case desktop::WallpaperShown::Shown:
        return {};
    case desktop::WallpaperShown::CannotTell:
        return QCoreApplication::translate(
                   "WallpaperReport", "The new wallpaper may not show on this desktop (%1): %2")
            .arg(result.desktop, reason.isEmpty() ? QCoreApplication::translate("WallpaperReport",
                                                                                "it did not say.")
                                                  : reason);
    case desktop::WallpaperShown::Failed:
        break;
    }
    return QCoreApplication::translate("WallpaperReport",
                                       "The wallpaper could not be set on this desktop (%1): %2 "
                                       "The README's section \"Other desktops\" says what to run "
                                       "instead.")
        .arg(result.desktop,
             reason.isEmpty()
                 ? QCoreApplication::translate("WallpaperReport", "no way of setting it worked.")
                 : reason);
}

void WallpaperReport::Take(const desktop::WallpaperResult& result, const CVOSettings& settings) {
    if (result.IsShown()) {
        // Reset before the early return below, so a failure that follows an unchanged success is
        // still reported.
        m_said = false;
        const QString message = WallpaperShownMessage(result);
        // "Wallpaper 7.jpg" and then "Wallpaper 8.jpg" both compare as "Wallpaper #.jpg", so the
        // second is not said.
        if (WithoutNumber(message) == m_shownSaid)
            return;
        m_shownSaid = WithoutNumber(message);
        WriteLog(message, settings);
        m_say(message);
        return;
    }
    // Failed and CannotTell share this flag: moving from one to the other, or a new reason, stays
    // silent until a picture shows.
    if (m_said)
        return;
    m_said = true;
    // Forgetting the last success makes the next one count as news, even when its text is the
    // same.
    m_shownSaid.clear();
    const QString message = WallpaperFailureMessage(result);
    WriteLog(message, settings);
    m_say(message);
}
