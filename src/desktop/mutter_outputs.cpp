/*
 * Asks Mutter over D-Bus for its monitor state and turns the reply into compositor outputs. The
 * reply lists monitors with their modes apart from the logical monitors that place them, so the
 * placements are first gathered by connector name and then joined to each monitor. The readers
 * consume the D-Bus arguments as a stream: fields must be read in signature order, including those
 * nobody uses.
 */
#include "desktop/mutter_outputs.h"

#include "desktop/compositor_outputs.h"
#include "desktop/desktop_bus.h"

#include <QDBusArgument>
#include <QVariantMap>

#include <map>

namespace desktop {
namespace {

// Mutter's layout modes: logical places the monitors in logical pixels, physical in pixels.
constexpr uint kPhysicalLayout = 2;

// Where a logical monitor puts the monitors it holds.
struct Placement {
    QPoint position;
    qreal scale = 1.0;
    bool turned = false;
    bool primary = false;
};

// A monitor's connector from its (connector, vendor, product, serial).
QString ReadMonitorId(const QDBusArgument& argument) {
    // All four strings are read although only the connector is returned, since the caller's next
    // read continues after this structure.
    QString connector, vendor, product, serial;
    argument.beginStructure();
    argument >> connector >> vendor >> product >> serial;
    argument.endStructure();
    return connector;
}

// Each connector's place, from the logical monitors a(iiduba(ssss)a{sv}).
std::map<QString, Placement> ReadLogicalMonitors(const QDBusArgument& argument, uint layoutMode) {
    std::map<QString, Placement> placements;
    argument.beginArray();
    while (!argument.atEnd()) {
        int x = 0, y = 0;
        double scale = 1.0;
        uint transform = 0;
        bool primary = false;
        argument.beginStructure();
        argument >> x >> y >> scale >> transform >> primary;
        QStringList connectors;
        argument.beginArray();
        while (!argument.atEnd())
            connectors << ReadMonitorId(argument);
        argument.endArray();
        QVariantMap properties;
        argument >> properties;
        argument.endStructure();
        Placement placement;
        // A scale of zero or less becomes 1, which also keeps the division below valid.
        placement.scale = scale > 0 ? scale : 1.0;
        // Positions come out in logical pixels in either mode. In the physical layout x = 3840 at
        // scale 2 gives 1920, and x = 2560 at scale 1.5 gives 1707; in other layouts x is taken as
        // it is.
        placement.position = layoutMode == kPhysicalLayout
                                 ? QPoint(qRound(x / placement.scale), qRound(y / placement.scale))
                                 : QPoint(x, y);
        // Transforms 1, 3, 5 and 7 (90, 270 and their flipped forms) turn a quarter.
        placement.turned = transform % 2 == 1;
        placement.primary = primary;
        // Mirrored monitors share one logical monitor, so each of its connectors gets the same
        // placement.
        for (const QString& connector : connectors)
            placements[connector] = placement;
    }
    argument.endArray();
    return placements;
}

// The monitors a((ssss)a(siiddada{sv})a{sv}): each connector and its current mode's size.
std::vector<std::pair<QString, QSize>> ReadMonitors(const QDBusArgument& argument) {
    std::vector<std::pair<QString, QSize>> monitors;
    argument.beginArray();
    while (!argument.atEnd()) {
        argument.beginStructure();
        const QString connector = ReadMonitorId(argument);
        // Stays an invalid, hence empty, size when no mode is marked current;
        // MutterOutputsFromReply then reports the monitor as not enabled.
        QSize current;
        argument.beginArray();
        while (!argument.atEnd()) {
            QString id;
            int width = 0, height = 0;
            double refresh = 0, preferredScale = 0;
            QList<double> scales;
            QVariantMap properties;
            argument.beginStructure();
            argument >> id >> width >> height >> refresh >> preferredScale >> scales >> properties;
            argument.endStructure();
            // The key may be absent from a mode's properties; the missing value converts to false.
            if (properties.value(QStringLiteral("is-current")).toBool())
                current = QSize(width, height);
        }
        argument.endArray();
        QVariantMap properties;
        argument >> properties;
        argument.endStructure();
        monitors.emplace_back(connector, current);
    }
    argument.endArray();
    return monitors;
}

} // namespace

CompositorOutputs MutterOutputsFromReply(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {{}, DesktopBusError(reply)};
    // The readers do no type checks of their own, so the whole signature is compared before
    // anything is extracted.
    if (reply.signature() != QLatin1String(kMutterStateSignature) || reply.arguments().size() != 4)
        return {{},
                QStringLiteral("Mutter's display configuration answered in an unknown form (%1).")
                    .arg(reply.signature())};
    const QList<QVariant> arguments = reply.arguments();
    const QVariantMap properties = qdbus_cast<QVariantMap>(arguments[3]);
    // A missing layout-mode gives 0, which is handled like the logical layout.
    const uint layoutMode = properties.value(QStringLiteral("layout-mode")).toUInt();
    const std::map<QString, Placement> placements =
        ReadLogicalMonitors(arguments[2].value<QDBusArgument>(), layoutMode);
    CompositorOutputs answer;
    for (const auto& [connector, mode] : ReadMonitors(arguments[1].value<QDBusArgument>())) {
        CompositorOutput output;
        output.name = connector;
        const auto placed = placements.find(connector);
        // Being enabled takes both a logical monitor and a current mode. A monitor without a
        // placement is still listed, with the default size, position and scale.
        output.enabled = placed != placements.end() && !mode.isEmpty();
        if (placed != placements.end()) {
            output.size = ShownSize(mode.width(), mode.height(), placed->second.turned);
            output.position = placed->second.position;
            output.scale = placed->second.scale;
            // Mutter's primary flag is carried in the focused field.
            output.focused = placed->second.primary;
        }
        if (!output.name.isEmpty())
            answer.outputs.push_back(output);
    }
    return answer;
}

CompositorOutputs AskMutterOutputs() {
    DesktopBus bus;
    // A failed call needs no handling here: an error reply goes the same way and becomes the
    // answer's error text.
    return MutterOutputsFromReply(bus.Call(QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.DisplayConfig"),
        QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
        QStringLiteral("org.gnome.Mutter.DisplayConfig"), QStringLiteral("GetCurrentState"))));
}

} // namespace desktop
