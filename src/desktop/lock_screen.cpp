/*
 * Turns saved lock screen text back into keys and values, emptying *values first so that a failed
 * parse leaves nothing stale.
 */
#include "desktop/lock_screen.h"

#include <QJsonDocument>

#include <cerrno>

namespace desktop {

WallpaperStatus ReadSavedLockScreen(const QString& saved, QJsonObject* values) {
    *values = {};
    if (saved.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(saved.toUtf8());
    // A JSON array is refused like broken text.
    if (!document.isObject())
        return WallpaperStatus::Failure(
            -EINVAL,
            QStringLiteral("The saved lock screen settings are not understood: %1").arg(saved));
    *values = document.object();
    return {};
}

} // namespace desktop
