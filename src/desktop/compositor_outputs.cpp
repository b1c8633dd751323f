/*
 * Asks the running Wayland compositor for its outputs and turns the answer into one list of names,
 * sizes, scales and focus. CompositorOutputs picks a single source from the session (the Sway
 * socket, hyprctl or wlr-randr) and hands the raw reply to the parser for that format. The parsers
 * report no errors: input they cannot read gives an empty list, for which CompositorOutputs then
 * supplies a reason. In every format the size is the mode's after rotation, and a scale of zero or
 * less becomes 1. PrimaryOutput picks one entry from such a list.
 */
#include "desktop/compositor_outputs.h"

#include "desktop/wallpaper_sway.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace desktop {
namespace {

// A transform that turns the output a quarter: "90", "270", "flipped-90", "flipped-270".
bool TurnsAQuarter(const QString& transform) {
    // An empty transform, as when the key is absent, matches neither ending and counts as not
    // turned; so do "normal" and "180".
    return transform.endsWith(QStringLiteral("90")) || transform.endsWith(QStringLiteral("270"));
}

// Modes are listed unrotated, so a quarter turn swaps the sides: 2560x1440 turned is shown as
// 1440x2560.
QSize Shown(int width, int height, bool turned) {
    return turned ? QSize(height, width) : QSize(width, height);
}

// Malformed JSON and a document whose top level is not an array both give an empty array, so the
// callers' loops simply do not run.
QJsonArray JsonArray(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    return error.error == QJsonParseError::NoError ? document.array() : QJsonArray();
}

// Runs `program` (looked for on PATH) with `arguments`, without a shell and for at most the
// time-out; its standard output when it ends with status 0.
std::optional<QByteArray> RunTool(const QString& program, const QStringList& arguments,
                                  QString* error) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *error = QStringLiteral("%1 is not installed.").arg(program);
        return std::nullopt;
    }
    QProcess process;
    // With the null device as input, a tool that reads its standard input gets end of file at once
    // instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForStarted(kCompositorTimeoutSeconds * 1000)) {
        *error = QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
        return std::nullopt;
    }
    if (!process.waitForFinished(kCompositorTimeoutSeconds * 1000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("%1 did not answer within %2 seconds.")
                     .arg(program)
                     .arg(kCompositorTimeoutSeconds);
        return std::nullopt;
    }
    // A crash has no meaningful exit code, so the exit status is checked as well.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3")
                     .arg(program, arguments.join(u' '),
                          QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace

std::vector<CompositorOutput> SwayOutputsFromJson(const QByteArray& json) {
    std::vector<CompositorOutput> outputs;
    for (const QJsonValue& value : JsonArray(json)) {
        const QJsonObject output = value.toObject();
        const QJsonObject mode = output.value(u"current_mode").toObject();
        const int width = mode.value(u"width").toInt(), height = mode.value(u"height").toInt();
        // A missing "active" counts as active. A missing current_mode reads as an empty object, so
        // its width and height are 0 and the output is skipped.
        if (!output.value(u"active").toBool(true) || width <= 0 || height <= 0)
            continue;
        const qreal scale = output.value(u"scale").toDouble(1.0);
        outputs.push_back(
            {output.value(u"name").toString(),
             Shown(width, height, TurnsAQuarter(output.value(u"transform").toString())),
             scale > 0 ? scale : 1.0, output.value(u"focused").toBool()});
    }
    return outputs;
}

std::vector<CompositorOutput> HyprlandOutputsFromJson(const QByteArray& json) {
    std::vector<CompositorOutput> outputs;
    for (const QJsonValue& value : JsonArray(json)) {
        const QJsonObject monitor = value.toObject();
        const int width = monitor.value(u"width").toInt(),
                  height = monitor.value(u"height").toInt();
        if (monitor.value(u"disabled").toBool() || width <= 0 || height <= 0)
            continue;
        // Hyprland's transforms 1, 3, 5 and 7 turn the monitor a quarter.
        const bool turned = monitor.value(u"transform").toInt() % 2 == 1;
        const qreal scale = monitor.value(u"scale").toDouble(1.0);
        outputs.push_back({monitor.value(u"name").toString(), Shown(width, height, turned),
                           scale > 0 ? scale : 1.0, monitor.value(u"focused").toBool()});
    }
    return outputs;
}

std::vector<CompositorOutput> WlrRandrOutputsFromJson(const QByteArray& json) {
    std::vector<CompositorOutput> outputs;
    for (const QJsonValue& value : JsonArray(json)) {
        const QJsonObject output = value.toObject();
        // Unlike "active" in Sway's reply, a missing "enabled" leaves the output out.
        if (!output.value(u"enabled").toBool())
            continue;
        for (const QJsonValue& modeValue : output.value(u"modes").toArray()) {
            const QJsonObject mode = modeValue.toObject();
            const int width = mode.value(u"width").toInt(), height = mode.value(u"height").toInt();
            if (!mode.value(u"current").toBool() || width <= 0 || height <= 0)
                continue;
            const qreal scale = output.value(u"scale").toDouble(1.0);
            // This listing gives no focus, so the flag stays false and PrimaryOutput falls back to
            // the first output.
            outputs.push_back(
                {output.value(u"name").toString(),
                 Shown(width, height, TurnsAQuarter(output.value(u"transform").toString())),
                 scale > 0 ? scale : 1.0, false});
            // The first usable current mode settles the output, so it is listed at most once; an
            // output without one is not listed at all.
            break;
        }
    }
    return outputs;
}

std::vector<CompositorOutput> WlrRandrOutputsFromText(const QByteArray& text) {
    // An output's heading starts in the first column with its name, then a space and a quote, as
    // in: DP-1 "Some display". Indented property lines cannot match.
    static const QRegularExpression header(QStringLiteral("^(\\S+) \""));
    // Matches only the mode marked current: "  1920x1080 px, 60.000000 Hz (preferred, current)"
    // gives 1920 and 1080.
    static const QRegularExpression mode(QStringLiteral("^\\s+(\\d+)x(\\d+) px.*\\bcurrent\\b"));
    // An output as gathered line by line. The transform is kept aside because its line may come
    // after the mode's; the size is turned only once the whole listing is read.
    struct Listed {
        CompositorOutput output;
        bool enabled = true;
        QString transform;
    };
    std::vector<Listed> listed;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
            listed.push_back({});
            listed.back().output.name = m.captured(1);
            continue;
        }
        // Lines before the first heading belong to no output, and back() needs a non-empty vector.
        if (listed.empty())
            continue;
        Listed& current = listed.back();
        const QString trimmed = line.trimmed();
        if (const QRegularExpressionMatch m = mode.match(line); m.hasMatch())
            current.output.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        else if (trimmed.startsWith(QStringLiteral("Enabled:")))
            current.enabled = trimmed.endsWith(QStringLiteral("yes"));
        else if (trimmed.startsWith(QStringLiteral("Transform:")))
            current.transform = trimmed.section(u' ', 1);
        else if (trimmed.startsWith(QStringLiteral("Scale:")))
            current.output.scale = trimmed.section(u' ', 1).toDouble();
    }
    std::vector<CompositorOutput> outputs;
    for (Listed& entry : listed) {
        // The size is still empty when no current mode was found.
        if (!entry.enabled || entry.output.size.isEmpty())
            continue;
        entry.output.size = Shown(entry.output.size.width(), entry.output.size.height(),
                                  TurnsAQuarter(entry.transform));
        if (entry.output.scale <= 0)
            entry.output.scale = 1.0;
        outputs.push_back(entry.output);
    }
    return outputs;
}

std::vector<CompositorOutput> CompositorOutputs(const DesktopSession& session, QString* error) {
    QString why;
    std::vector<CompositorOutput> outputs;
    // The first source that fits is the only one asked: when the Sway request fails, hyprctl and
    // wlr-randr are not tried.
    if (!session.swaySocket.isEmpty()) {
        if (const std::optional<QByteArray> reply =
                SwayIpcRequest(session.swaySocket, kSwayGetOutputs, QByteArray(), &why))
            outputs = SwayOutputsFromJson(*reply);
    } else if (!session.hyprlandSignature.isEmpty()) {
        if (const std::optional<QByteArray> reply =
                RunTool(QStringLiteral("hyprctl"),
                        {QStringLiteral("monitors"), QStringLiteral("-j")}, &why))
            outputs = HyprlandOutputsFromJson(*reply);
    } else if (session.IsWayland()) {
        // wlr-randr before 0.3 has no --json: then its plain listing serves.
        if (const std::optional<QByteArray> reply =
                RunTool(QStringLiteral("wlr-randr"), {QStringLiteral("--json")}, &why))
            outputs = WlrRandrOutputsFromJson(*reply);
        else if (const std::optional<QByteArray> listing =
                     RunTool(QStringLiteral("wlr-randr"), {}, &why))
            outputs = WlrRandrOutputsFromText(*listing);
    } else {
        why = QStringLiteral("No Wayland compositor runs.");
    }
    // The request succeeded but its reply was unreadable or listed no usable output, so no step
    // has set a reason yet.
    if (outputs.empty() && why.isEmpty())
        why = QStringLiteral("The compositor named no active output.");
    // A failed --json attempt leaves its message in why even when the plain listing then works, so
    // the caller's error is cleared whenever there are outputs. The caller may pass null.
    if (error)
        *error = outputs.empty() ? why : QString();
    return outputs;
}

// The first focused output, else the first listed; nothing for an empty list.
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
