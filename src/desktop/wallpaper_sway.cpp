/*
 * Talks to sway over its IPC socket to set backgrounds and to list outputs. SwayIpcRequest carries
 * out one exchange on a connection of its own: connect, send a framed message, read a header, then
 * read as many bytes as the header announces. RunSwayCommands and AskSwayOutputs are built on it.
 * SwayWallpaper::ApplyChanges matches monitors to outputs, turns each picture into a command with
 * SwayBackgroundCommand and sends them all in one message, so it can reject an unusable path
 * before sway has changed anything.
 */
#include "desktop/wallpaper_sway.h"

#include "desktop/compositor_outputs.h"
#include "desktop/output_pictures.h"
#include "platform/file_name.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {
namespace {

// Has no terminating zero, so sizeof is exactly the 6 bytes that go over the wire.
// ReadSwayIpcHeader's offsets 6 and 10 rely on that.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};

// Owns the descriptor, so that each early return in SwayIpcRequest closes it. A negative value
// means no connection and is left alone.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice, the second time perhaps one that has since
    // been given to something else.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Sends or receives exactly `size` bytes, whatever the pieces the socket moves at a time.
template <typename Data, typename Step> bool TransferAll(Data* data, size_t size, Step step) {
    // With 14 bytes wanted and 10 moved by the first step, the second step gets the pointer 10
    // further on and a size of 4. A size of 0 succeeds without a step, which lets a reply with an
    // empty payload through.
    while (size > 0) {
        const ssize_t n = step(data, size);
        // A signal that interrupts the call moved no data, so the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero from recv means that the other side closed the connection. A socket timeout arrives
        // as -1 with another errno than EINTR, so it ends the transfer here too.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// MSG_NOSIGNAL turns a connection closed by sway into an error return. Without it the write would
// raise SIGPIPE, which ends the process by default.
bool WriteAll(int fd, const char* data, size_t size) {
    return TransferAll(data, size,
                       [fd](const char* d, size_t n) { return ::send(fd, d, n, MSG_NOSIGNAL); });
}

bool ReadAll(int fd, char* data, size_t size) {
    return TransferAll(data, size, [fd](char* d, size_t n) { return ::recv(fd, d, n, 0); });
}

} // namespace

// `bytes` must hold at least 14 readable bytes: 6 of magic, 4 of length, 4 of type. The numbers
// are in the machine's own byte order, and memcpy reads them without asking for alignment, which
// offsets 6 and 10 do not promise.
std::optional<SwayIpcHeader> ReadSwayIpcHeader(const char* bytes) {
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    SwayIpcHeader header;
    std::memcpy(&header.length, bytes + 6, 4);
    std::memcpy(&header.type, bytes + 10, 4);
    return header;
}

// Returns a connected descriptor that the caller has to close, or -1 with the reason in `error`,
// which must not be null here.
int ConnectSwaySocket(const QString& socketPath, QString* error) {
    const QByteArray name = platform::FileNameBytes(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The >= keeps one byte for the terminating zero that the zeroed address supplies. Where
    // sun_path has 108 bytes, a name of 107 fits and one of 108 is refused.
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path) {
        *error = QStringLiteral("No usable sway socket (SWAYSOCK=\"%1\").").arg(socketPath);
        return -1;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return -1;
    }
    // The message is built before close, which may itself change errno.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        *error =
            QStringLiteral("Cannot connect to %1: %2.").arg(socketPath, qt_error_string(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

// The length counts the payload alone, not the header: a payload of 5 bytes makes a message of 19
// bytes with 5 in its length field.
QByteArray SwayIpcMessage(uint32_t type, const QByteArray& payload) {
    QByteArray message(kMagic, sizeof kMagic);
    const uint32_t length = static_cast<uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    message.append(payload);
    return message;
}

namespace {

// Whether `text` passes sway's command parser and its path expansion inside quotes as it is.
bool Quotable(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // These would end a quoted string, start an escape or a variable, or break the command
        // line, so such text is refused rather than escaped.
        if (c == u'"' || c == u'\'' || c == u'\\' || c == u'$' || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace

// For /a/b.png on DP-1 the result is: output "DP-1" bg "'/a/b.png'" stretch. The path has two
// layers of quotes, the double ones for the command parser and the single ones for the path
// expansion after it, so spaces survive both. The '*' stays bare as the word for every output.
// Nothing is returned when either text cannot be quoted.
std::optional<QByteArray> SwayBackgroundCommand(const QString& path, const QString& output) {
    if (!Quotable(path) || !Quotable(output))
        return std::nullopt;
    const QByteArray name = output == u'*' ? QByteArray("*") : '"' + output.toUtf8() + '"';
    return "output " + name + " bg \"'" + path.toUtf8() + "'\" stretch";
}

// Either the error or the outputs are filled in, and callers test the error first.
CompositorOutputs AskSwayOutputs(const QString& socketPath) {
    QString error;
    const std::optional<QByteArray> reply =
        SwayIpcRequest(socketPath, kSwayGetOutputs, QByteArray(), &error);
    if (!reply)
        return {{}, error};
    return {SwayOutputsFromJson(*reply), QString()};
}

// Returns the reply's payload without its header. `error` may be null when the caller does not
// want the reason.
std::optional<QByteArray> SwayIpcRequest(const QString& socketPath, uint32_t type,
                                         const QByteArray& payload, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QString why;
    Socket socket(ConnectSwaySocket(socketPath, &why));
    if (socket.fd() < 0)
        return fail(why);
    // A compositor that stops answering must not hang the render thread for ever.
    const timeval limit{10, 0};
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const QByteArray message = SwayIpcMessage(type, payload);
    // The time limits hold for each single send or recv, not for the exchange as a whole, so a
    // peer that keeps sending small pieces can take longer than 10 seconds.
    if (!WriteAll(socket.fd(), message.constData(), static_cast<size_t>(message.size())))
        return fail(QStringLiteral("sway closed the connection while we were sending."));
    char bytes[kSwayIpcHeaderSize];
    const std::optional<SwayIpcHeader> header =
        ReadAll(socket.fd(), bytes, sizeof bytes) ? ReadSwayIpcHeader(bytes) : std::nullopt;
    if (!header)
        return fail(QStringLiteral("sway sent no valid reply."));
    const uint32_t length = header->length, replyType = header->type;
    // The length comes from the other side and decides how much is allocated next, so it is capped
    // at 16 << 20 = 16777216 bytes. A type other than the one asked for means this is not the
    // answer to our request.
    if (replyType != type || length > (16u << 20))
        return fail(
            QStringLiteral("sway replied with type %1 and %2 bytes.").arg(replyType).arg(length));
    QByteArray reply(static_cast<qsizetype>(length), '\0');
    if (!ReadAll(socket.fd(), reply.data(), length))
        return fail(QStringLiteral("sway's reply was cut short."));
    return reply;
}

namespace {

// Runs sway's commands in one message; fails with sway's word when one of them fails.
WallpaperStatus RunSwayCommands(const QString& socketPath, const QByteArray& commands) {
    QString error;
    const std::optional<QByteArray> reply =
        SwayIpcRequest(socketPath, kSwayRunCommand, commands, &error);
    if (!reply)
        return WallpaperStatus::Failure(-EIO, error);
    // One result per command: [{"success": true}] or {"success": false, "error": "..."}.
    const QJsonArray results = QJsonDocument::fromJson(*reply).array();
    // Text that is not JSON, or not an array, also parses to an empty array and so ends here, with
    // the raw answer in the message.
    if (results.isEmpty())
        return WallpaperStatus::Failure(
            -EPROTO,
            QStringLiteral("sway's answer was not understood: %1").arg(QString::fromUtf8(*reply)));
    // Stops at the first refusal. Other commands of the same message may have taken effect, so a
    // failure does not mean that nothing changed. A result without "success" counts as refused.
    for (const QJsonValue& result : results) {
        if (!result.toObject().value(u"success").toBool())
            return WallpaperStatus::Failure(-EIO,
                                            QStringLiteral("sway refused the command: %1")
                                                .arg(result.toObject().value(u"error").toString()));
    }
    return {};
}

} // namespace

WallpaperStatus SwayWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    // One picture for every output needs no list of outputs, so sway is not asked for it.
    if (m_monitorPictures.empty()) {
        const std::optional<QByteArray> command = SwayBackgroundCommand(m_imagePath);
        if (!command)
            return WallpaperStatus::Failure(
                -EINVAL,
                QStringLiteral("sway's command parser cannot take the path %1.").arg(m_imagePath));
        return RunSwayCommands(m_socketPath, *command);
    }

    const CompositorOutputs& answer = m_outputs.Get();
    if (!answer.error.isEmpty())
        return WallpaperStatus::Failure(-EIO, answer.error);
    // Disabled outputs show nothing: they get no picture.
    const QStringList outputs = answer.EnabledNames();
    const OutputPlan plan = PlanOutputPictures(m_monitorPictures, outputs);
    const QString unknown = DescribeUnknownOutputs(QStringLiteral("sway"), plan, outputs);
    // No monitor matched an output: stop before the '*' command below would change every output.
    if (plan.shown.empty())
        return WallpaperStatus::Failure(-ENODEV, unknown);
    // First the primary monitor's picture for every output: sway restarts its background client
    // on each such command, and an output that no monitor names would otherwise keep a picture
    // whose file goes once these show.
    std::vector<OutputPicture> shows = {{QStringLiteral("*"), m_imagePath}};
    // The order matters: a later command overrides an earlier one for its output, so '*' has to
    // come before the named outputs.
    shows.insert(shows.end(), plan.shown.begin(), plan.shown.end());
    QByteArrayList commands;
    // All commands are built before any is sent, so one name or path that cannot be quoted leaves
    // the screen as it was.
    for (const OutputPicture& shown : shows) {
        const std::optional<QByteArray> command =
            SwayBackgroundCommand(shown.picture, shown.output);
        if (!command)
            return WallpaperStatus::Failure(
                -EINVAL, QStringLiteral("sway's command parser cannot take the output %1 or the "
                                        "path %2.")
                             .arg(shown.output, shown.picture));
        commands << *command;
    }
    // Joined, the message reads like: output * bg ... stretch; output "DP-1" bg ... stretch. One
    // exchange then carries them all.
    if (WallpaperStatus status = RunSwayCommands(m_socketPath, commands.join("; ")); !status.Ok())
        return status;
    // The monitors sway lacks may be shown under other names, with what they had.
    if (!unknown.isEmpty())
        return WallpaperStatus::CannotTell(
            -ENODEV, unknown + QStringLiteral(" Its other outputs show their own pictures."));
    return {};
}

// An enabled output gives a line such as "Output DP-1: 1920x1080, active 1.". Disabled ones are
// listed too, with active 0, although ApplyChanges passes them over.
QStringList SwayWallpaper::DumpState() const {
    const CompositorOutputs& answer = m_outputs.Get();
    if (!answer.error.isEmpty())
        return {QStringLiteral("Outputs: %1").arg(answer.error)};
    QStringList lines;
    for (const CompositorOutput& output : answer.outputs)
        lines << QStringLiteral("Output %1: %2x%3, active %4.")
                     .arg(output.name)
                     .arg(output.size.width())
                     .arg(output.size.height())
                     .arg(output.enabled ? 1 : 0);
    return lines;
}

// The lambda copies m_socketPath, since the parameter has already been moved from. This needs
// m_socketPath to be declared before m_outputs, because members are initialized in the order of
// their declaration. Holding a copy also keeps the lambda independent of the object's address.
SwayWallpaper::SwayWallpaper(QString socketPath)
    : m_socketPath(std::move(socketPath)),
      m_outputs([socket = m_socketPath] { return AskSwayOutputs(socket); }) {}

DesktopWay SwayWay() {
    DesktopWay way{QStringLiteral("sway"),
                   {QStringLiteral("sway")},
                   [](const DesktopSession& session) { return !session.swaySocket.isEmpty(); },
                   [](const DesktopSession& session) {
                       return std::make_unique<SwayWallpaper>(session.swaySocket);
                   }};
    // Lets the outputs be asked for from the session alone, without creating a SwayWallpaper.
    way.outputs = [](const DesktopSession& session) { return AskSwayOutputs(session.swaySocket); };
    return way;
}

} // namespace desktop
