// Stand-ins for two desktops' wallpaper services on the session bus that
// DBUS_SESSION_BUS_ADDRESS names. They speak the real interfaces, write every call they get to
// a record file (one JSON array a line: interface, path, member, then the arguments, variants as
// "type:value") before they answer, and answer as the real services do.
//
//   fake_desktop_services RECORD [--plasma MODE] [--xfconf MODE] [--property NAME=T:VALUE]...
//                                [--locked NAME]...
//
// Plasma, org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript(s) -> s, MODE:
//   answer        runs nothing and answers the script's (empty) output
//   fail          answers org.freedesktop.DBus.Error.Failed with a script error, as
//                 plasmashell does for a script that throws
//   no-scripting  has no evaluateScript: org.freedesktop.DBus.Error.UnknownMethod
//   silent        never answers
// xfconf, org.xfce.Xfconf /org/xfce/Xfconf org.xfce.Xfconf, channel xfce4-desktop holding the
// --property values (T is s, i or b); MODE answer, silent, or silent-writes (answers what it
// holds, never a SetProperty or ResetProperty). GetAllProperties(s channel,
// s base) -> a{sv}, GetProperty, PropertyExists, SetProperty(s, s, v), ResetProperty(s, s, b);
// a --locked property refuses SetProperty with org.xfce.Xfconf.Error.PermissionDenied.
// Prints "ready" once its names are on the bus.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <map>

namespace {

// Turns one value into the "type:value" text of the record: the int 3 gives "i:3", true gives
// "b:true". Other types get Qt's type name, so an unsigned 5 gives "uint:5"; one that QVariant
// cannot convert to a string leaves nothing after the colon.
QString VariantText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
        return QStringLiteral("i:%1").arg(value.toInt());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("b:true") : QStringLiteral("b:false");
    case QMetaType::QString:
        return QStringLiteral("s:") + value.toString();
    default:
        return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString());
    }
}

QVariant ParseValue(const QString& text) {
    const QString type = text.section(u':', 0, 0), value = text.section(u':', 1);
    if (type == u"i")
        return value.toInt();
    if (type == u"b")
        return value == u"true";
    return value;
}

class Recorder {
public:
    explicit Recorder(QString path) : m_path(std::move(path)) {}
    void Record(const QDBusMessage& message) const {
        QJsonArray line{message.interface(), message.path(), message.member()};
        for (const QVariant& argument : message.arguments()) {
            // An argument of D-Bus type v arrives wrapped in QDBusVariant. It is unwrapped first,
            // so a SetProperty with the int 3 is recorded as "i:3" and not under the wrapper's
            // type name.
            if (argument.canConvert<QDBusVariant>() &&
                argument.userType() == qMetaTypeId<QDBusVariant>())
                line << VariantText(argument.value<QDBusVariant>().variant());
            else
                line << VariantText(argument);
        }
        // The file is opened and closed for each call, so the line is written out before the
        // caller gets its answer; a test that has its reply can already read the line.
        QFile file(m_path);
        if (file.open(QIODevice::Append))
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }

private:
    QString m_path;
};

QString UnknownMethod(const QDBusMessage& message) {
    return QStringLiteral("No such method '%1' in interface '%2' at object path '%3' "
                          "(signature '%4')")
        .arg(message.member(), message.interface(), message.path(), message.signature());
}

class Plasma : public QDBusVirtualObject {
public:
    Plasma(const Recorder& recorder, QString mode)
        : m_recorder(recorder), m_mode(std::move(mode)) {}
    QString introspect(const QString&) const override { return QString(); }
    // Each path returns true, which tells QtDBus that the message has been handled. In silent mode
    // nothing is sent, so the caller waits until its own time-out, with the call already on
    // record.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        m_recorder.Record(message);
        if (m_mode == u"silent")
            return true;
        // Interface, member and signature must all match: evaluateScript with two strings is as
        // unknown as a misspelt name.
        const bool known = message.interface() == u"org.kde.PlasmaShell" &&
                           message.member() == u"evaluateScript" && message.signature() == u"s";
        // The mode's text is not checked, so a word other than those tested here acts as answer.
        if (!known || m_mode == u"no-scripting")
            bus.send(message.createErrorReply(QDBusError::UnknownMethod, UnknownMethod(message)));
        else if (m_mode == u"fail")
            bus.send(message.createErrorReply(
                QDBusError::Failed,
                QStringLiteral("Error: ReferenceError: Can't find variable: desktops\n")));
        else
            bus.send(message.createReply(QString()));
        return true;
    }

private:
    const Recorder& m_recorder;
    QString m_mode;
};

// Keeps the properties in memory for the life of the process, so a SetProperty or ResetProperty
// shows in the reads that follow it.
class Xfconf : public QDBusVirtualObject {
public:
    Xfconf(const Recorder& recorder, QString mode, std::map<QString, QVariant> properties,
           QStringList locked)
        : m_recorder(recorder), m_mode(std::move(mode)), m_properties(std::move(properties)),
          m_locked(std::move(locked)) {}
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        m_recorder.Record(message);
        if (m_mode == u"silent")
            return true;
        // Returning before Answer also leaves the stored values alone, so a read after an
        // unanswered write still gives the old value.
        if (m_mode == u"silent-writes" &&
            (message.member() == u"SetProperty" || message.member() == u"ResetProperty"))
            return true;
        bus.send(Answer(message));
        return true;
    }

private:
    QDBusMessage Error(const QDBusMessage& message, const char* name, const QString& text) {
        return message.createErrorReply(
            QStringLiteral("org.xfce.Xfconf.Error.") + QLatin1String(name), text);
    }
    QDBusMessage Answer(const QDBusMessage& message) {
        const QList<QVariant> a = message.arguments();
        const QString member = message.member(), signature = message.signature();
        if (message.interface() != u"org.xfce.Xfconf")
            return message.createErrorReply(QDBusError::UnknownMethod, UnknownMethod(message));
        // Each signature handled below starts with channel and property. A call with fewer than
        // two arguments skips this check and the read of a[1], and then falls through to
        // UnknownMethod.
        if (a.size() >= 2 && a[0].toString() != u"xfce4-desktop")
            return Error(message, "ChannelNotFound",
                         QStringLiteral("Channel \"%1\" does not exist").arg(a[0].toString()));
        const QString property = a.size() >= 2 ? a[1].toString() : QString();
        const auto found = m_properties.find(property);
        // The base is matched by whole path parts: /backdrop takes /backdrop and /backdrop/screen0
        // but not /backdrops. An empty base takes each name that starts with a slash. Finding
        // nothing is an error, not an empty map.
        if (member == u"GetAllProperties" && signature == u"ss") {
            QVariantMap all;
            for (const auto& [name, value] : m_properties)
                if (name.startsWith(property + u'/') || name == property)
                    all.insert(name, value);
            if (all.isEmpty())
                return Error(message, "PropertyNotFound",
                             QStringLiteral("Property \"%1\" does not exist on channel "
                                            "\"xfce4-desktop\"")
                                 .arg(property));
            return message.createReply(QVariant::fromValue(all));
        }
        if (member == u"GetProperty" && signature == u"ss") {
            if (found == m_properties.end())
                return Error(message, "PropertyNotFound",
                             QStringLiteral("Property \"%1\" does not exist").arg(property));
            // The wrapper makes the reply a D-Bus variant; the bare value would go out with its
            // own type, such as i.
            return message.createReply(QVariant::fromValue(QDBusVariant(found->second)));
        }
        if (member == u"PropertyExists" && signature == u"ss")
            return message.createReply(found != m_properties.end());
        // The lock is tested before anything is stored, so a refused write changes nothing. A
        // property not held yet is created, and the new value may have another type than the old
        // one.
        if (member == u"SetProperty" && signature == u"ssv") {
            if (m_locked.contains(property))
                return Error(message, "PermissionDenied",
                             QStringLiteral("Permission denied while modifying property \"%1\" "
                                            "on channel \"xfce4-desktop\"")
                                 .arg(property));
            m_properties[property] = a[2].value<QDBusVariant>().variant();
            return message.createReply();
        }
        if (member == u"ResetProperty" && signature == u"ssb") {
            if (m_locked.contains(property))
                return Error(message, "PermissionDenied",
                             QStringLiteral("Permission denied while resetting property \"%1\"")
                                 .arg(property));
            // Erasing a name that is not held does nothing, and the call still succeeds.
            m_properties.erase(property);
            return message.createReply();
        }
        return message.createErrorReply(QDBusError::UnknownMethod, UnknownMethod(message));
    }

    const Recorder& m_recorder;
    QString m_mode;
    std::map<QString, QVariant> m_properties;
    QStringList m_locked;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: fake_desktop_services RECORD [options]\n", stderr);
        return 2;
    }
    const Recorder recorder(args.takeFirst());
    // A mode left empty means that its service is not offered: nothing is registered for it below.
    QString plasmaMode, xfconfMode;
    std::map<QString, QVariant> properties;
    QStringList locked;
    // Options are read in pairs. An unknown option is dropped together with its value, and a last
    // word without a partner is ignored. --property splits at the first =, so /a=s:x=y sets /a to
    // x=y.
    while (args.size() >= 2) {
        const QString option = args.takeFirst(), value = args.takeFirst();
        if (option == u"--plasma")
            plasmaMode = value;
        else if (option == u"--xfconf")
            xfconfMode = value;
        else if (option == u"--property")
            properties[value.section(u'=', 0, 0)] = ParseValue(value.section(u'=', 1));
        else if (option == u"--locked")
            locked << value;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "fake_desktop_services: no bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    Plasma plasma(recorder, plasmaMode);
    Xfconf xfconf(recorder, xfconfMode, properties, locked);
    // The object is registered before the name, so a client that sees the name on the bus finds
    // the object there too. A name that another process already owns makes registerService fail,
    // and the program ends without printing ready.
    if (!plasmaMode.isEmpty() &&
        !(bus.registerVirtualObject(QStringLiteral("/PlasmaShell"), &plasma) &&
          bus.registerService(QStringLiteral("org.kde.plasmashell"))))
        return 1;
    if (!xfconfMode.isEmpty() &&
        !(bus.registerVirtualObject(QStringLiteral("/org/xfce/Xfconf"), &xfconf) &&
          bus.registerService(QStringLiteral("org.xfce.Xfconf"))))
        return 1;
    std::puts("ready");
    // Into a pipe stdout is buffered in blocks, so without the flush the line would stay in this
    // process while exec runs, and the waiting parent would not see it.
    std::fflush(stdout);
    return app.exec();
}
