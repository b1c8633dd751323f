#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace testsupport {

// A fresh home for one test: HOME and the XDG folders point into a temporary folder that is
// removed afterwards, so no test ever reads or writes the user's own files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString config() const { return path() + QStringLiteral("/.config"); }
    QString data() const { return path() + QStringLiteral("/.local/share"); }
    QString desktop() const { return path() + QStringLiteral("/Desktop"); }
    QString hivePath() const { return config() + QStringLiteral("/vantrel-orbilune/registry"); }

private:
    QTemporaryDir m_dir;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};

// Reads and writes whole files, for tests.
QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);

} // namespace testsupport
