/*
 * Turns the compositors' different monitor listings into one list of CompositorOutput, and asks
 * the running desktop's way for such an answer. The four parsers each read one format, pass the
 * raw mode size through ShownSize and the scale through PositiveScale, and drop the entries that
 * Named turns down. None of them reports an error: text they cannot read just gives an empty list.
 * AskCompositorOutputs is where an answer without a usable output gets its error sentence.
 */
#include "desktop/compositor_outputs.h"

#include "desktop/desktop_choice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace desktop {
namespace {

// Text that does not parse and valid JSON that is not an array both come out as an empty array, so
// the parsers' loops simply do not run.
QJsonArray JsonArray(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    return error.error == QJsonParseError::NoError ? document.array() : QJsonArray();
}

// Zero, negative and NaN all fail the comparison and become 1.0, so a scale from here can be
// divided by.
qreal PositiveScale(qreal scale) {
    return scale > 0 ? scale : 1.0;
}

// An entry that names an output: a name, and a size unless the output is disabled.
bool Named(const CompositorOutput& output) {
    return !output.name.isEmpty() && (!output.enabled || !output.size.isEmpty());
}

} // namespace

// Goes by the ending, which covers the flipped forms too; "normal", "180", "flipped-180" and an
// empty string give false.
bool TurnsAQuarter(const QString& transform) {
    return transform.endsWith(QStringLiteral("90")) || transform.endsWith(QStringLiteral("270"));
}

// A missing or bad number reads as 0 and gives the default QSize, whose isEmpty() is true; Named
// and CompositorOutputs::Enabled rely on that. A turned 1920 × 1080 gives 1080 × 1920.
QSize ShownSize(int width, int height, bool turned) {
    if (width <= 0 || height <= 0)
        return {};
    return turned ? QSize(height, width) : QSize(width, height);
}

std::vector<CompositorOutput> SwayOutputsFromJson(const QByteArray& json) {
    std::vector<CompositorOutput> outputs;
    for (const QJsonValue& value : JsonArray(json)) {
        const QJsonObject o = value.toObject();
        const QJsonObject mode = o.value(u"current_mode").toObject();
        const QJsonObject rect = o.value(u"rect").toObject();
        CompositorOutput output;
        output.name = o.value(u"name").toString();
        // An entry without "active" counts as enabled, and then needs a current mode to be kept.
        output.enabled = o.value(u"active").toBool(true);
        output.size = ShownSize(mode.value(u"width").toInt(), mode.value(u"height").toInt(),
                                TurnsAQuarter(o.value(u"transform").toString()));
        output.position = QPoint(rect.value(u"x").toInt(), rect.value(u"y").toInt());
        output.scale = PositiveScale(o.value(u"scale").toDouble(1.0));
        output.focused = o.value(u"focused").toBool();
        if (Named(output))
            outputs.push_back(output);
    }
    return outputs;
}

std::vector<CompositorOutput> HyprlandOutputsFromJson(const QByteArray& json) {
    std::vector<CompositorOutput> outputs;
    for (const QJsonValue& value : JsonArray(json)) {
        const QJsonObject m = value.toObject();
        CompositorOutput output;
        output.name = m.value(u"name").toString();
        output.enabled = !m.value(u"disabled").toBool();
        // Hyprland's transforms 1, 3, 5 and 7 turn the monitor a quarter.
        output.size = ShownSize(m.value(u"width").toInt(), m.value(u"height").toInt(),
                                m.value(u"transform").toInt() % 2 == 1);
        output.position = QPoint(m.value(u"x").toInt(), m.value(u"y").toInt());
        output.scale = PositiveScale(m.value(u"scale").toDouble(1.0));
        output.focused = m.value(u"focused").toBool();
        if (Named(output))
            outputs.push_back(output);
    }
    return outputs;
}

std::vector<CompositorOutput> WlrRandrOutputsFromJson(const QByteArray& json) {
    std::vector<CompositorOutput> outputs;
    for (const QJsonValue& value : JsonArray(json)) {
        const QJsonObject o = value.toObject();
        // Without this check, a named entry of some other shape would read as a disabled output,
        // which Named accepts without a size.
        if (!o.value(u"enabled").isBool())
            continue;
        CompositorOutput output;
        output.name = o.value(u"name").toString();
        output.enabled = o.value(u"enabled").toBool();
        // Only the mode marked current sets the size. When none is, the size stays empty: an
        // enabled output is then dropped, a disabled one kept.
        for (const QJsonValue& modeValue : o.value(u"modes").toArray()) {
            const QJsonObject mode = modeValue.toObject();
            if (mode.value(u"current").toBool())
                output.size = ShownSize(mode.value(u"width").toInt(), mode.value(u"height").toInt(),
                                        TurnsAQuarter(o.value(u"transform").toString()));
        }
        const QJsonObject position = o.value(u"position").toObject();
        output.position = QPoint(position.value(u"x").toInt(), position.value(u"y").toInt());
        output.scale = PositiveScale(o.value(u"scale").toDouble(1.0));
        if (Named(output))
            outputs.push_back(output);
    }
    return outputs;
}

// Reads line by line: a header line opens an entry, and the lines after it fill in the last one
// opened.
std::vector<CompositorOutput> WlrRandrOutputsFromText(const QByteArray& text) {
    static const QRegularExpression header(QStringLiteral("^(\\S+) \""));
    // Needs the line's indentation, so it is matched against the untrimmed line. "  1920x1080 px,
    // 60.000000 Hz (preferred, current)" gives 1920 and 1080; a mode that is only preferred does
    // not match.
    static const QRegularExpression mode(QStringLiteral("^\\s+(\\d+)x(\\d+) px.*\\bcurrent\\b"));
    static const QRegularExpression position(QStringLiteral("^Position: (-?\\d+),(-?\\d+)$"));
    struct Listed {
        CompositorOutput output;
        // Tells a real entry from a stray line that looks like a header, since output.enabled is
        // true by default.
        bool saysEnabled = false; // it has an "Enabled:" line, as every output's entry does
        int width = 0, height = 0;
        QString transform;
    };
    std::vector<Listed> listed;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
            listed.push_back({});
            listed.back().output.name = m.captured(1);
            continue;
        }
        // Text before the first header belongs to no output, and back() needs an entry.
        if (listed.empty())
            continue;
        // Taken anew for each line, because push_back may move the entries.
        Listed& current = listed.back();
        const QString trimmed = line.trimmed();
        if (const QRegularExpressionMatch m = mode.match(line); m.hasMatch()) {
            current.width = m.captured(1).toInt();
            current.height = m.captured(2).toInt();
        } else if (const QRegularExpressionMatch p = position.match(trimmed); p.hasMatch()) {
            current.output.position = QPoint(p.captured(1).toInt(), p.captured(2).toInt());
        } else if (trimmed.startsWith(QStringLiteral("Enabled:"))) {
            current.saysEnabled = true;
            current.output.enabled = trimmed.endsWith(QStringLiteral("yes"));
        } else if (trimmed.startsWith(QStringLiteral("Transform:"))) {
            current.transform = trimmed.section(u' ', 1);
        } else if (trimmed.startsWith(QStringLiteral("Scale:"))) {
            // Text that is not a number converts to 0, which PositiveScale makes 1.0.
            current.output.scale = PositiveScale(trimmed.section(u' ', 1).toDouble());
        }
    }
    std::vector<CompositorOutput> outputs;
    for (Listed& entry : listed) {
        // The size waits until all lines are read, because the transform may be listed after the
        // modes.
        entry.output.size = ShownSize(entry.width, entry.height, TurnsAQuarter(entry.transform));
        if (entry.saysEnabled && Named(entry.output))
            outputs.push_back(entry.output);
    }
    return outputs;
}

CompositorOutputs AskCompositorOutputs(const DesktopSession& session) {
    const DesktopWay* way = ChooseDesktopWay(session);
    if (!way)
        return {{}, QStringLiteral("No known desktop or compositor runs.")};
    if (!way->outputs)
        return {{}, QStringLiteral("%1 cannot be asked for its monitors.").arg(way->name)};
    CompositorOutputs answer = way->outputs(session);
    // The way's own error is kept. Disabled outputs stay in the list beside this new error.
    if (answer.error.isEmpty() && answer.Enabled().empty())
        answer.error = QStringLiteral("%1 named no active output.").arg(way->name);
    return answer;
}

// Asks the compositor nothing, so true does not promise that AskCompositorOutputs gets an answer.
bool CanAskCompositorOutputs(const DesktopSession& session) {
    const DesktopWay* way = ChooseDesktopWay(session);
    return way && way->outputs;
}

// Does not look at `enabled`: a caller that wants an output that shows something passes the list
// from Enabled(). If several are focused, the first wins.
std::optional<CompositorOutput> PrimaryOutput(const std::vector<CompositorOutput>& outputs) {
    if (outputs.empty())
        return std::nullopt;
    for (const CompositorOutput& output : outputs) {
        if (output.focused)
            return output;
    }
    return outputs.front();
}

} // namespace desktop
