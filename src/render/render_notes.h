#pragma once

#include "render/render_outcome.h"
#include "settings/diagnostic_log.h"

#include <QString>

class CVOSettings;

namespace render {

// What one render says as it goes: every line to the diagnostic log, and into its outcome the
// failure that ends it and what its picture goes without.
class RenderNotes {
public:
    explicit RenderNotes(const CVOSettings& settings) : m_settings(settings) {}

    void Log(const QString& message) const { WriteLog(message, m_settings); }
    // Why the render ends without a picture.
    void Fail(const QString& message) {
        Log(message);
        m_outcome.failure = message;
    }
    // A map or a layer the picture goes without.
    void LeaveOut(const QString& message) {
        Log(message);
        m_outcome.leftOut << message;
    }
    // The map at `path` was placed with a part the decoder had to make up.
    void Damaged(const QString& path) {
        LeaveOut(QStringLiteral("The map %1 is damaged or cut short: its missing part is made up.")
                     .arg(path));
    }

    RenderOutcome& Outcome() { return m_outcome; }

private:
    const CVOSettings& m_settings;
    RenderOutcome m_outcome;
};

} // namespace render
