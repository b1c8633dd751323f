// `cmake --install` of this build tree into temporary prefixes, as `make install PREFIX=...`
// does it: everything lands under the prefix given when installing (below DESTDIR when that is
// set), whatever prefix the build was configured with; the programs lie in bin and their data
// in share/vantrel-orbilune; the user service and the autostart entry start the updater in
// that prefix; and the installed renderer, run from a fresh home, finds its data and writes a
// picture.

#include "support/installed_files.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <set>

using testsupport::FilesBelow;
using testsupport::ReadFile;
using testsupport::ValueOf;

namespace {

const QString kBuildDir = QStringLiteral(VO_BUILD_DIR);
const QString kManifest = kBuildDir + QStringLiteral("/install_manifest.txt");

// The build's own install manifest (from a real `make install`) is put back afterwards.
class KeepManifest {
public:
    KeepManifest() {
        if (QFileInfo::exists(kManifest))
            m_saved = ReadFile(kManifest);
    }
    ~KeepManifest() {
        if (m_saved)
            testsupport::WriteFile(kManifest, *m_saved);
        else
            QFile::remove(kManifest);
    }
    KeepManifest(const KeepManifest&) = delete;
    KeepManifest& operator=(const KeepManifest&) = delete;

private:
    std::optional<QByteArray> m_saved;
};

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

Finished Start(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Finished Install(const QString& prefix, const QString& destdir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (destdir.isEmpty())
        env.remove(QStringLiteral("DESTDIR"));
    else
        env.insert(QStringLiteral("DESTDIR"), destdir);
    return Start(QStringLiteral(VO_CMAKE_COMMAND), {"--install", kBuildDir, "--prefix", prefix},
                 env);
}

struct InstallCase {
    const char* what;
    bool inHome;            // the prefix lies in the home folder
    const char* prefixName; // below the home folder or a scratch folder
    bool staged;            // installed below DESTDIR
    const char* unitFolder; // where the user service goes, relative to the prefix
};

const InstallCase kCases[] = {
    {"per-user prefix", true, ".local", false, "share/systemd/user"},
    {"system prefix staged below DESTDIR, with a space", false, "opt apps/usr", true,
     "lib/systemd/user"},
};

TEST(Install, EverythingLandsUnderThePrefixGivenWhenInstalling) {
    const KeepManifest keep;
    for (const InstallCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vo-install-XXXXXX"));
        ASSERT_TRUE(scratch.isValid());
        const QString prefix =
            (c.inHome ? QDir::homePath() : scratch.path()) + QLatin1Char('/') + c.prefixName;
        const QString destdir = c.staged ? scratch.path() + QStringLiteral("/stage") : QString();
        const QString root = destdir + prefix;

        const Finished install = Install(prefix, destdir);
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();

        // What CMake recorded is exactly what lies below the root, all of it under the prefix.
        std::set<QString> recorded;
        for (const QString& line :
             QString::fromUtf8(ReadFile(kManifest)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(line.startsWith(prefix + QLatin1Char('/'))) << line.toStdString();
            recorded.insert(QDir(prefix).relativeFilePath(line));
        }
        const std::set<QString> found = FilesBelow(root);
        EXPECT_EQ(found, recorded);
        if (c.staged) {
            EXPECT_FALSE(QFileInfo::exists(prefix)) << "written outside DESTDIR";
        }
        const QString folder = QStringLiteral("share/vantrel-orbilune/");
        for (const char* data : {"Earth by day - ocean ice.jpg", "bm2/01.jpg", "bm2/12.jpg",
                                 "Earth by night - city lights.jpg", "Earth Borders.jpg",
                                 "Time Zones.jpg", "places.csv", "clouds.txt", "help/general.htm",
                                 "help/de/general.htm", "translations/vantrel-orbilune_de.qm",
                                 "translations/vantrel-orbilune_fr.qm", "vantrel-orbilune.png"})
            EXPECT_EQ(found.count(folder + data), 1u) << data;
        EXPECT_EQ(found.count(folder + QStringLiteral("README.md")), 0u);
        for (const char* page :
             {"vantrel-orbilune", "vantrel-orbilune-render", "vantrel-orbilune-screensaver"})
            EXPECT_EQ(found.count(QStringLiteral("share/man/man1/%1.1.gz").arg(page)), 1u) << page;
        for (const QString& path : found)
            EXPECT_FALSE(path.startsWith(QStringLiteral("lib/vantrel-orbilune")))
                << path.toStdString();

        // The programs themselves lie in bin.
        for (const char* program :
             {"vantrel-orbilune", "vantrel-orbilune-render", "vantrel-orbilune-screensaver"}) {
            const QFileInfo info(root + QStringLiteral("/bin/") + program);
            EXPECT_FALSE(info.isSymLink()) << program;
            EXPECT_TRUE(info.isExecutable()) << program;
        }

        // Both start the updater in the prefix's bin folder (the final prefix,
        // not the staging root), quoted where the path has a space.
        QString updater = prefix + QStringLiteral("/bin/vantrel-orbilune");
        if (updater.contains(QLatin1Char(' ')))
            updater = QLatin1Char('"') + updater + QLatin1Char('"');
        EXPECT_EQ(ValueOf(root + QLatin1Char('/') + c.unitFolder +
                              QStringLiteral("/vantrel-orbilune.service"),
                          QStringLiteral("ExecStart=")),
                  updater + QStringLiteral(" /s"));
        EXPECT_EQ(ValueOf(root + QStringLiteral("/share/vantrel-orbilune/"
                                                "vantrel-orbilune-updater.desktop"),
                          QStringLiteral("Exec=")),
                  updater + QStringLiteral(" /s"));

        // The installed renderer, from a home of its own, with the overlay maps on.
        const testsupport::TempHome fresh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString picture = fresh.path() + QStringLiteral("/earth.png");
        const Finished render =
            Start(root + QStringLiteral("/bin/vantrel-orbilune-render"),
                  {"--utc", "2006-12-21 00:00", "--size", "360x180", "--set", "DrawClouds=0",
                   "--set", "DrawBorders=1", "--set", "DrawZones=1", "--log", picture},
                  env);
        ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
        EXPECT_FALSE(render.err.contains(QStringLiteral("Failed"))) << render.err.toStdString();
        testsupport::ExpectTheShippedEarthAtMidnightUtc(QImage(picture));
    }
}

TEST(Install, RefusesAPrefixTheStartupFilesCannotNameBeforeCopyingAnything) {
    const KeepManifest keep;
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vo-install-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    for (const char* name : {"cost$1", "say \"hi\"", "back\\slash"}) {
        const QString prefix = scratch.path() + QLatin1Char('/') + name;
        const Finished install = Install(prefix, QString());
        EXPECT_NE(install.exitCode, 0) << name;
        EXPECT_TRUE(install.err.contains(QStringLiteral("Cannot install to"))) << name;
        EXPECT_TRUE(FilesBelow(prefix).empty()) << name;
    }
}

} // namespace
