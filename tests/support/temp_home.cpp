/*
 * Redirects the home and XDG variables to a temporary folder and puts the old values back on
 * destruction, with whole-file helpers beside it. The variables are process-wide, so homes that
 * overlap must be undone in reverse order.
 */
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

// Each variable the constructor sets has to be listed here, or it would keep pointing into the
// removed folder.
const char* const kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                  "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_STATE_HOME"};

} // namespace

TempHome::TempHome() : m_dir(QDir::tempPath() + QStringLiteral("/vo-test-home-XXXXXX")) {
    // Thrown before any variable changes, since the destructor does not run for an object whose
    // constructor failed.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary home");
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        // An unset variable is kept apart from an empty one, so that it is unset again later.
        m_saved[name] = value ? std::optional<QByteArray>(value) : std::nullopt;
    }
    const QByteArray home = path().toLocal8Bit();
    QDir(path()).mkpath(QStringLiteral("runtime"));
    // The runtime folder must be accessible to its owner alone (mode 0700), as the XDG rules
    // demand.
    QFile::setPermissions(path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
}

TempHome::~TempHome() {
    for (const auto& [name, value] : m_saved) {
        if (value)
            setenv(name.constData(), value->constData(), 1);
        else
            unsetenv(name.constData());
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    // Creates missing parent folders, so callers can name a deep path in a fresh home.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace testsupport
