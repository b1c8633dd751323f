#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace desktop {

// A compositor's output (monitor) as the compositor itself tells it. Header only: the render
// pipeline carries an answer from the size step to the wallpaper step without linking the
// desktops.
struct CompositorOutput {
    QString name;         // the connector: "HDMI-A-1", "eDP-1", "HEADLESS-1"
    bool enabled = true;  // the compositor shows something on it
    QSize size;           // in pixels, as the output shows them (turned when the output is)
    QPoint position;      // its top left corner in the compositor's layout, in logical pixels
    qreal scale = 1.0;    // pixels per logical pixel
    bool focused = false; // the focused output, or the primary one where the compositor has one
};

// One answer of the compositor to "which outputs have you?", asked once per render: the size
// step and the wallpaper step of that render both go by it.
struct CompositorOutputs {
    std::vector<CompositorOutput> outputs; // every output it named, in its order
    QString error;                         // why it gave no answer; empty when it did

    // The outputs it shows something on, in its order.
    std::vector<CompositorOutput> Enabled() const {
        std::vector<CompositorOutput> enabled;
        for (const CompositorOutput& output : outputs) {
            if (output.enabled && !output.size.isEmpty())
                enabled.push_back(output);
        }
        return enabled;
    }
    QStringList EnabledNames() const {
        QStringList names;
        for (const CompositorOutput& output : Enabled())
            names << output.name;
        return names;
    }
};

using SharedOutputs = std::shared_ptr<const CompositorOutputs>;

// A wallpaper way's view of the compositor's outputs: the answer the render was measured with
// when it is handed one, else the compositor asked once, at the first use.
class OutputsOnce {
public:
    explicit OutputsOnce(std::function<CompositorOutputs()> ask) : m_ask(std::move(ask)) {}

    void Use(SharedOutputs answer) {
        if (answer)
            m_answer = std::move(answer);
    }
    const CompositorOutputs& Get() const {
        if (!m_answer)
            m_answer = std::make_shared<const CompositorOutputs>(m_ask());
        return *m_answer;
    }

private:
    std::function<CompositorOutputs()> m_ask;
    mutable SharedOutputs m_answer;
};

} // namespace desktop
