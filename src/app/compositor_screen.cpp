/*
 * Builds the monitor layout for a render from the compositor's answer, with Qt's own screens as
 * the fallback. Measure asks anew on each call and shares one answer object between the layout and
 * whoever reads it later. An answer with no enabled output counts as a failure, and its error text
 * becomes the reason given in the one-time message.
 */
#include "app/compositor_screen.h"

#include "desktop/compositor_outputs.h"

#include <QCoreApplication>

// `answer` must not be null, since it is dereferenced unchecked.
render::ScreenLayout LayoutOfOutputs(const desktop::SharedOutputs& answer) {
    render::ScreenLayout layout;
    const std::vector<desktop::CompositorOutput> enabled = answer->Enabled();
    const std::optional<desktop::CompositorOutput> primary = desktop::PrimaryOutput(enabled);
    if (!primary)
        return layout;
    // The compositor places its outputs in logical pixels; each one's pixels start at its
    // corner times its scale, as Qt places its screens. It does not tell where panels are.
    const auto facts = [](const desktop::CompositorOutput& output) {
        // The corner is scaled but the size is taken as it is: position (1280, 0) at scale 1.5
        // gives a corner at (1920, 0).
        return render::MonitorFacts{
            output.name, QRect((QPointF(output.position) * output.scale).toPoint(), output.size),
            false, output.scale};
    };
    layout.monitors.push_back(facts(*primary));
    for (const desktop::CompositorOutput& output : enabled) {
        // Outputs are told apart by name, so the primary, already in front, is not added twice.
        if (output.name != primary->name)
            layout.monitors.push_back(facts(output));
    }
    layout.outputs = answer;
    return layout;
}

SessionScreens::SessionScreens(desktop::DesktopSession session, bool offscreen,
                               std::function<void(const QString&)> say)
    : m_session(std::move(session)), m_offscreen(offscreen), m_say(std::move(say)) {}

render::ScreenLayout SessionScreens::Measure() {
    QString why = QCoreApplication::translate("SessionScreens", "no desktop that runs tells it");
    desktop::SharedOutputs answer;
    if (desktop::CanAskCompositorOutputs(m_session)) {
        answer = std::make_shared<const desktop::CompositorOutputs>(
            desktop::AskCompositorOutputs(m_session));
        if (render::ScreenLayout layout = LayoutOfOutputs(answer); !layout.IsEmpty())
            return layout;
        why = answer->error;
        // The reason ends up in brackets inside a sentence, so its full stop goes.
        if (why.endsWith(u'.'))
            why.chop(1);
    }
    render::ScreenLayout layout = render::MeasureScreenLayout();
    // The answer goes on all the same: the wallpaper step goes by what the compositor said.
    layout.outputs = answer;
    // The flag is set only when the line is really said; on other platforms Qt's screens are used
    // silently.
    if (m_offscreen && !m_guessSaid && m_say) {
        m_guessSaid = true;
        const QSize size = layout.IsEmpty() ? QSize() : layout.Primary().geometry.size();
        m_say(QCoreApplication::translate("SessionScreens",
                                          "the monitors' size is not known (%1); the picture is "
                                          "drawn at %2 x %3, the size of Qt's offscreen screen")
                  .arg(why)
                  .arg(size.width())
                  .arg(size.height()));
    }
    return layout;
}
