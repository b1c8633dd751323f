// A stand-in for Mutter's display configuration on the session bus: org.gnome.Mutter.
// DisplayConfig's GetCurrentState, answered in Mutter's own signature, for the monitors named
// on the command line: NAME:WIDTHxHEIGHT:X,Y:SCALE:primary|secondary|off[:TRANSFORM] ("off": a
// monitor that no logical monitor holds). "--physical" first: the layout mode that places the
// logical monitors in pixels; "--unknown-form": an answer in another signature. It writes
// "ready" on stdout once the name is owned.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

namespace {

// Answers one D-Bus call with a monitor layout built from the command line. main() turns the
// arguments into two lists, hands them to a virtual object and stays in the event loop, where
// handleMessage() sends them back as the reply. The structs mirror the structures of that reply:
// their operator<< write the fields one after another, so the field types and their order there
// make the signature the caller sees. The meta types have to be registered before the first reply
// is marshalled.
struct MonitorId {
    QString connector, vendor, product, serial;
};
struct Mode {
    QString id;
    int width = 0, height = 0;
    double refresh = 60.0, preferredScale = 1.0;
    QList<double> scales;
    QVariantMap properties;
};
struct Monitor {
    MonitorId id;
    QList<Mode> modes;
    QVariantMap properties;
};
struct LogicalMonitor {
    int x = 0, y = 0;
    double scale = 1.0;
    // Unsigned because it goes out as D-Bus type u; the whole structure is (iiduba(ssss)a{sv}),
    // and an int here would change it.
    uint transform = 0;
    bool primary = false;
    QList<MonitorId> monitors;
    QVariantMap properties;
};

} // namespace

// These stand at global scope, between two halves of the unnamed namespace, because the macro
// specializes a Qt template and cannot be used inside that namespace.
Q_DECLARE_METATYPE(MonitorId)
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Monitor)
Q_DECLARE_METATYPE(LogicalMonitor)

namespace {

QDBusArgument& operator<<(QDBusArgument& a, const MonitorId& m) {
    a.beginStructure();
    a << m.connector << m.vendor << m.product << m.serial;
    a.endStructure();
    return a;
}
// qDBusRegisterMetaType() needs operators for both directions to compile; nothing here reads these
// types from a message, so this one leaves its target untouched.
const QDBusArgument& operator>>(const QDBusArgument& a, MonitorId&) {
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Mode& m) {
    a.beginStructure();
    // Marshalled as (siiddada{sv}); swapping two fields of different types would change the
    // signature.
    a << m.id << m.width << m.height << m.refresh << m.preferredScale << m.scales << m.properties;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Mode&) {
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Monitor& m) {
    a.beginStructure();
    a << m.id << m.modes << m.properties;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Monitor&) {
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const LogicalMonitor& m) {
    a.beginStructure();
    a << m.x << m.y << m.scale << m.transform << m.primary << m.monitors << m.properties;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, LogicalMonitor&) {
    return a;
}

class DisplayConfig : public QDBusVirtualObject {
public:
    DisplayConfig(QList<Monitor> monitors, QList<LogicalMonitor> logical, uint layoutMode,
                  bool unknownForm)
        : m_monitors(std::move(monitors)), m_logical(std::move(logical)), m_layoutMode(layoutMode),
          m_unknownForm(unknownForm) {}

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // The member name alone decides, not the interface; false tells QtDBus that the call was
        // not handled here.
        if (message.member() != QLatin1String("GetCurrentState"))
            return false;
        QDBusMessage reply = message.createReply();
        reply << QVariant::fromValue(uint(7));
        // In the unknown form the reply ends after the number, so its signature is a bare u and a
        // caller expecting the lists cannot unpack it.
        if (!m_unknownForm)
            reply << QVariant::fromValue(m_monitors) << QVariant::fromValue(m_logical)
                  << QVariant::fromValue(
                         QVariantMap{{QStringLiteral("layout-mode"), m_layoutMode}});
        // A virtual object sends its own reply; returning true without sending one would leave the
        // caller waiting until its timeout.
        connection.send(reply);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    QList<Monitor> m_monitors;
    QList<LogicalMonitor> m_logical;
    uint m_layoutMode;
    bool m_unknownForm;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // QtDBus can marshal a custom type held in a QVariant only once it is registered, and a list
    // of it counts as a type of its own, hence the pairs.
    qDBusRegisterMetaType<MonitorId>();
    qDBusRegisterMetaType<QList<MonitorId>>();
    qDBusRegisterMetaType<Mode>();
    qDBusRegisterMetaType<QList<Mode>>();
    qDBusRegisterMetaType<Monitor>();
    qDBusRegisterMetaType<QList<Monitor>>();
    qDBusRegisterMetaType<LogicalMonitor>();
    qDBusRegisterMetaType<QList<LogicalMonitor>>();

    QList<Monitor> monitors;
    QList<LogicalMonitor> logical;
    uint layoutMode = 1;
    bool unknownForm = false;
    for (const QString& argument : app.arguments().mid(1)) {
        // Options take effect wherever they stand, since the layout mode and the form are used
        // only after the loop.
        if (argument == QLatin1String("--physical")) {
            layoutMode = 2;
            continue;
        }
        if (argument == QLatin1String("--unknown-form")) {
            unknownForm = true;
            continue;
        }
        const QStringList parts = argument.split(u':');
        // Guarantees that parts[0] to parts[4] exist below. DP-1:1920x1080:0,0:1.5:primary gives
        // five parts, and a trailing :1 adds the transform as the sixth.
        if (parts.size() != 5 && parts.size() != 6) {
            std::fprintf(stderr, "bad monitor: %s\n", qPrintable(argument));
            return 2;
        }
        const QStringList size = parts[1].split(u'x'), place = parts[2].split(u',');
        Monitor monitor;
        monitor.id = {parts[0], QStringLiteral("VOT"), QStringLiteral("Test"), QString()};
        // A mode that is not in use first, as Mutter lists every mode a monitor has.
        monitor.modes << Mode{QStringLiteral("640x480@60"), 640, 480, 60.0, 1.0, {1.0}, {}};
        // For 1920x1080 the id becomes 1920x1080@60, and is-current marks this mode as the one in
        // use.
        monitor.modes << Mode{parts[1] + QStringLiteral("@60"),
                              size.value(0).toInt(),
                              size.value(1).toInt(),
                              60.0,
                              1.0,
                              {1.0, 2.0},
                              {{QStringLiteral("is-current"), true}}};
        monitors << monitor;
        // The monitor is already in the first list, so "off" leaves it known but without a logical
        // monitor.
        if (parts[4] == QLatin1String("off"))
            continue;
        // value() yields an empty string for a part that is absent, which converts to 0: with five
        // parts the transform is 0.
        logical << LogicalMonitor{place.value(0).toInt(),
                                  place.value(1).toInt(),
                                  parts[3].toDouble(),
                                  parts.value(5).toUInt(),
                                  parts[4] == QLatin1String("primary"),
                                  {monitor.id},
                                  {}};
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    DisplayConfig config(monitors, logical, layoutMode, unknownForm);
    // The object is registered before the name, so a client that sees the name appear finds the
    // object answering. config is registered by pointer and lives until exec() returns.
    if (!bus.registerVirtualObject(QStringLiteral("/org/gnome/Mutter/DisplayConfig"), &config) ||
        !bus.registerService(QStringLiteral("org.gnome.Mutter.DisplayConfig"))) {
        std::fprintf(stderr, "cannot serve: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    // Stdout to a pipe is buffered, and exec() does not return while serving; without the flush a
    // waiting test would not see the line.
    std::fflush(stdout);
    return app.exec();
}
