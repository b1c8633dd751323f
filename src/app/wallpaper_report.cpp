/*
 * Turns the result of setting a wallpaper into a message and keeps that message from repeating.
 * Take gets the text from WallpaperFailureMessage, then logs it and passes it to the callback.
 */
#include "app/wallpaper_report.h"

#include "settings/diagnostic_log.h"

namespace {

// "reason." with one full stop, or nothing.
QString Sentence(QString reason) {
    reason = reason.trimmed();
    // "No reply" becomes "No reply." while a reason that already ends in a full stop is kept.
    if (!reason.isEmpty() && !reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

} // namespace

QString WallpaperFailureMessage(const desktop::WallpaperResult& result) {
    const QString reason = Sentence(result.reason);
    switch (result.shown) {
    case desktop::WallpaperShown::Shown:
        return {};
    case desktop::WallpaperShown::CannotTell:
        return QStringLiteral("The new wallpaper may not show on this desktop (%1): %2")
            .arg(result.desktop, reason.isEmpty() ? QStringLiteral("it did not say.") : reason);
    case desktop::WallpaperShown::Failed:
        break;
    }
    return QStringLiteral("The wallpaper could not be set on this desktop (%1): %2 The README's "
                          "section \"Other desktops\" says what to run instead.")
        .arg(result.desktop,
             reason.isEmpty() ? QStringLiteral("no way of setting it worked.") : reason);
}

void WallpaperReport::Take(const desktop::WallpaperResult& result, const CVOSettings& settings) {
    if (result.IsShown()) {
        m_said = false;
        return;
    }
    // For the results failed, failed, shown, failed, only the first and the last are reported,
    // because the shown one clears m_said.
    if (m_said)
        return;
    m_said = true;
    const QString message = WallpaperFailureMessage(result);
    WriteLog(message, settings);
    m_say(message);
}
