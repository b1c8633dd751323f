// The Debian package, as a user gets it: installed into a throw-away root by dpkg itself
// (dpkg --root with an empty database of its own; the package has no maintainer scripts, so
// nothing runs inside the root, and the libraries it depends on are the build machine's, hence
// --force-depends), run from there, checked by the tools Debian checks packages and
// software-centre metadata with, and removed again without a trace.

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

#include <set>

using testsupport::FilesBelow;
using testsupport::ReadFile;
using testsupport::ValueOf;

namespace {

// Each test starts from the single .deb that SetUp finds in the build's package folder and works
// in a scratch folder that vanishes with the fixture. One test takes the package through a whole
// life in a private root: install, inspect, draw a picture, remove, inspect again, each step
// needing the one before. The others only unpack the archive or hand it over as it is, so they
// need no dpkg database. External tools all go through RunTool, and the checks judge its exit code
// and captured output.
const QString kPackageDir = QStringLiteral(VO_PACKAGE_DIR);
// Both macros must expand to string literals, since QStringLiteral takes nothing else. The version
// is looked for in the renderer's output and in the metainfo's release entry.
const QString kVersion = QStringLiteral(VO_VERSION);

// The exit code stays -1 unless a program ended normally, so a crash or a kill can't pass a check
// for 0. Text() joins both streams for failure messages.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
    std::string Text() const { return (out + err).toStdString(); }
};

// Runs a program without a shell, with an upper bound on its time.
Finished RunTool(const QString& program, const QStringList& args, int timeoutSeconds = 120,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    // The default for env is evaluated at each call, so a variable changed in the test process
    // beforehand reaches the child too.
    process.setProcessEnvironment(env);
    // Arguments are passed as a list and not split at spaces: "2006-12-21 00:00" arrives as one
    // argument.
    process.start(program, args);
    if (!process.waitForFinished(timeoutSeconds * 1000))
        process.kill();
    // After a kill this waits for the process to really end, so that its exit status and remaining
    // output can be read; for one already finished it returns at once.
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// dpkg wants the folders of ldconfig and start-stop-daemon on the path, as root has them.
QProcessEnvironment DpkgEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The extra folders go at the end, so programs found on the existing path keep precedence.
    // Only this copy changes, not the test process's own environment.
    env.insert(QStringLiteral("PATH"), env.value(QStringLiteral("PATH")) +
                                           QStringLiteral(":/usr/local/sbin:/usr/sbin:/sbin"));
    return env;
}

// What the package must hold, relative to the root it is installed in.
const char* const kShipped[] = {
    "usr/bin/vantrel-orbilune",
    "usr/bin/vantrel-orbilune-render",
    "usr/bin/vantrel-orbilune-screensaver",
    "usr/share/vantrel-orbilune/Earth by day - ocean ice.jpg",
    "usr/share/vantrel-orbilune/Earth by night - city lights.jpg",
    "usr/share/vantrel-orbilune/bm2/01.jpg",
    "usr/share/vantrel-orbilune/bm2/12.jpg",
    "usr/share/vantrel-orbilune/Earth Borders.jpg",
    "usr/share/vantrel-orbilune/Time Zones.jpg",
    "usr/share/vantrel-orbilune/places.csv",
    "usr/share/vantrel-orbilune/clouds.txt",
    "usr/share/vantrel-orbilune/help/general.htm",
    "usr/share/vantrel-orbilune/help/de/general.htm",
    "usr/share/vantrel-orbilune/help/fr/general.htm",
    "usr/share/vantrel-orbilune/translations/vantrel-orbilune_de.qm",
    "usr/share/vantrel-orbilune/translations/vantrel-orbilune_fr.qm",
    "usr/share/vantrel-orbilune/general.ico",
    "usr/share/vantrel-orbilune/vantrel-orbilune.png",
    "usr/share/vantrel-orbilune/vantrel-orbilune-updater.desktop",
    "usr/share/applications/vantrel-orbilune.desktop",
    "usr/share/metainfo/com.vantrel.orbilune.metainfo.xml",
    "usr/share/icons/hicolor/16x16/apps/vantrel-orbilune.png",
    "usr/share/icons/hicolor/48x48/apps/vantrel-orbilune.png",
    "usr/share/icons/hicolor/256x256/apps/vantrel-orbilune.png",
    "usr/lib/systemd/user/vantrel-orbilune.service",
    "usr/share/man/man1/vantrel-orbilune.1.gz",
    "usr/share/man/man1/vantrel-orbilune-render.1.gz",
    "usr/share/man/man1/vantrel-orbilune-screensaver.1.gz",
    "usr/share/doc/vantrel-orbilune/copyright",
    "usr/share/doc/vantrel-orbilune/changelog.gz",
};

// GoogleTest builds a new fixture for each test, so no test sees another's scratch folder. A skip
// or a failed assertion in SetUp keeps the test body from running.
class Package : public testing::Test {
protected:
    void SetUp() override {
#ifdef VO_SANITIZED_BUILD
        // The skip returns from SetUp, so m_deb stays empty and no package need exist in such a
        // build.
        GTEST_SKIP() << "a sanitizer build is not packaged";
#endif
        const QStringList found =
            QDir(kPackageDir).entryList({QStringLiteral("vantrel-orbilune_*.deb")}, QDir::Files);
        // None means the package was not built; two or more would leave it open which one is
        // tested. first() below also relies on the list not being empty.
        ASSERT_EQ(found.size(), 1) << "the package is made by the ctest fixture package_build ("
                                   << kPackageDir.toStdString() << ")";
        // entryList gives bare file names, hence the folder in front.
        m_deb = kPackageDir + QLatin1Char('/') + found.first();
        // The path of a temporary folder that could not be made is empty, and "/root" appended to
        // it would then name a real folder of the machine.
        ASSERT_TRUE(m_scratch.isValid());
    }

    // The package unpacked below a folder of its own (no database): what it holds.
    QString Unpacked() {
        const QString root = m_scratch.path() + QStringLiteral("/unpacked");
        const Finished x = RunTool(QStringLiteral("dpkg-deb"), {"-x", m_deb, root});
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failure the caller carries on with an incomplete folder.
        EXPECT_EQ(x.exitCode, 0) << x.Text();
        return root;
    }

    QString m_deb;
    QTemporaryDir m_scratch{QDir::tempPath() + QStringLiteral("/vo-package-XXXXXX")};
};

TEST_F(Package, InstallsRunsFromUsrAndIsRemovedWithoutATrace) {
    const QString root = m_scratch.path() + QStringLiteral("/root");
    // Making the folders below this path also creates the root itself.
    const QString admin = root + QStringLiteral("/var/lib/dpkg");
    for (const char* folder : {"info", "updates", "triggers"})
        ASSERT_TRUE(QDir().mkpath(admin + QLatin1Char('/') + folder));
    // An empty status file is a database with no packages installed, which is where dpkg starts
    // from here.
    testsupport::WriteFile(admin + QStringLiteral("/status"), {});
    testsupport::WriteFile(admin + QStringLiteral("/available"), {});
    // Install and remove share these options, since removal must find the record that installation
    // wrote. The log lies beside the root, not in it, so the checks of every file below the root
    // don't meet it.
    const QStringList dpkg = {QStringLiteral("--root=") + root, QStringLiteral("--force-not-root"),
                              QStringLiteral("--force-depends"),
                              QStringLiteral("--log=") + m_scratch.path() + QStringLiteral("/log")};

    const Finished install = RunTool(QStringLiteral("dpkg"), dpkg + QStringList{"--install", m_deb},
                                     300, DpkgEnvironment());
    ASSERT_EQ(install.exitCode, 0) << install.Text();
    // These checks don't stop the test, so one run names every missing file.
    for (const char* path : kShipped)
        EXPECT_TRUE(QFileInfo(root + QLatin1Char('/') + path).isFile()) << path;
    for (const char* program :
         {"vantrel-orbilune", "vantrel-orbilune-render", "vantrel-orbilune-screensaver"}) {
        const QFileInfo info(root + QStringLiteral("/usr/bin/") + program);
        // isExecutable follows links, so a link to a program elsewhere would pass the next check
        // alone.
        EXPECT_FALSE(info.isSymLink()) << program;
        EXPECT_TRUE(info.isExecutable()) << program;
    }
    // The old layout's program folder and anything outside /usr are gone.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/usr/lib/vantrel-orbilune")));
    // The paths compared are relative to the root. dpkg's own database is the one exception to the
    // /usr rule, as it lives inside the same root.
    for (const QString& path : FilesBelow(root))
        EXPECT_TRUE(path.startsWith(QStringLiteral("usr/")) ||
                    path.startsWith(QStringLiteral("var/lib/dpkg/")))
            << path.toStdString();

    // Everything that starts a program names the installed one in /usr/bin.
    const QString updater = QStringLiteral("/usr/bin/vantrel-orbilune");
    // The file is read below the scratch root, but the command in it must be the final absolute
    // path, without that root. The whole value is compared, so "/usr/bin/vantrel-orbilune /s"
    // passes and a missing switch fails.
    EXPECT_EQ(ValueOf(root + QStringLiteral("/usr/lib/systemd/user/vantrel-orbilune.service"),
                      QStringLiteral("ExecStart=")),
              updater + QStringLiteral(" /s"));
    EXPECT_EQ(ValueOf(root + QStringLiteral(
                                 "/usr/share/vantrel-orbilune/vantrel-orbilune-updater.desktop"),
                      QStringLiteral("Exec=")),
              updater + QStringLiteral(" /s"));
    // The menu entry starts the same program without the switch.
    EXPECT_EQ(ValueOf(root + QStringLiteral("/usr/share/applications/vantrel-orbilune.desktop"),
                      QStringLiteral("Exec=")),
              updater);

    // The installed renderer says its version, and from a fresh home finds the maps in
    // usr/share/vantrel-orbilune: one pixel per degree, 180 W at the left edge, at 00:00 UTC
    // central Australia (134 E, 25 S) is desert by day and the Pacific at 150 W is sea by day.
    const QString render = root + QStringLiteral("/usr/bin/vantrel-orbilune-render");
    const Finished version = RunTool(render, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.Text();
    EXPECT_TRUE(version.out.contains(kVersion)) << version.Text();
    const testsupport::TempHome fresh;
    const QString picture = fresh.path() + QStringLiteral("/earth.png");
    // At this size 134 E is column 180 + 134 = 314 and 25 S lies 115 rows below the north edge,
    // while 150 W is column 30. Midnight UTC is about 9 in the morning at the first place and
    // 14:00 at the second by the sun.
    const Finished drawn =
        RunTool(render, {"--utc", "2006-12-21 00:00", "--size", "360x180", "--set", "DrawClouds=0",
                         "--set", "DrawBorders=1", "--log", picture});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.Text();
    // The logged path must begin with the scratch root, which shows that the maps came from this
    // installation and not from a copy installed on the machine.
    EXPECT_TRUE(drawn.err.contains(QStringLiteral("m_csImg = ") + root +
                                   QStringLiteral("/usr/share/vantrel-orbilune/Earth by day")))
        << drawn.Text();
    testsupport::ExpectTheShippedEarthAtMidnightUtc(QImage(picture));

    // Removal takes the package's name, not the archive's path.
    const Finished remove =
        RunTool(QStringLiteral("dpkg"), dpkg + QStringList{"--remove", "vantrel-orbilune"}, 300,
                DpkgEnvironment());
    ASSERT_EQ(remove.exitCode, 0) << remove.Text();
    // dpkg deletes a folder only once it is empty, so a single leftover file would keep usr in
    // place.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/usr"))) << "folders left behind";
    for (const QString& path : FilesBelow(root))
        EXPECT_TRUE(path.startsWith(QStringLiteral("var/lib/dpkg/"))) << path.toStdString();
    // The exit code is not checked, because dpkg-query fails when it has no record of the package;
    // the output is then empty and both checks hold. A package still present would read "install
    // ok installed", and one removed with configuration files kept would end in "config-files".
    const Finished status = RunTool(QStringLiteral("dpkg-query"),
                                    {QStringLiteral("--admindir=") + admin,
                                     "--showformat=${Status}", "--show", "vantrel-orbilune"});
    EXPECT_FALSE(status.out.contains(QStringLiteral("installed"))) << status.Text();
    EXPECT_FALSE(status.out.contains(QStringLiteral("config-files"))) << status.Text();
}

TEST_F(Package, MenuEntriesMetadataAndManualPagesPassTheirValidators) {
    const QString root = Unpacked();
    for (const char* entry : {"usr/share/applications/vantrel-orbilune.desktop",
                              "usr/share/vantrel-orbilune/vantrel-orbilune-updater.desktop"}) {
        const Finished valid =
            RunTool(QStringLiteral("desktop-file-validate"), {root + QLatin1Char('/') + entry});
        EXPECT_EQ(valid.exitCode, 0) << entry << ": " << valid.Text();
        // The validator can print warnings and still exit with 0, so silence is required as well.
        EXPECT_TRUE(valid.out.isEmpty()) << entry << ": " << valid.Text();
    }
    const QString metainfo = root + QStringLiteral("/usr/share/metainfo/"
                                                   "com.vantrel.orbilune.metainfo.xml");
    // Without network access the result doesn't depend on whether linked pages can be reached.
    const Finished appstream =
        RunTool(QStringLiteral("appstreamcli"), {"validate", "--no-net", "--no-color", metainfo});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.Text();
    // The newest release it announces is this one.
    EXPECT_TRUE(ReadFile(metainfo).contains("<release version=\"" + kVersion.toUtf8() + "\""));

    for (const char* page :
         {"vantrel-orbilune", "vantrel-orbilune-render", "vantrel-orbilune-screensaver"}) {
        const QString path =
            root + QStringLiteral("/usr/share/man/man1/") + page + QStringLiteral(".1.gz");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width and locale keep the formatted page the same on every machine, whatever the
        // terminal or language.
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // The -l option reads this very file instead of searching the manual path, where an
        // installed page could be found. Formatting warnings go to the error stream, which is why
        // it must be empty below.
        const Finished man =
            RunTool(QStringLiteral("man"), {"--warnings", "-E", "UTF-8", "-l", path}, 60, env);
        EXPECT_EQ(man.exitCode, 0) << page << ": " << man.Text();
        EXPECT_TRUE(man.err.isEmpty()) << page << ": " << man.err.toStdString();
        for (const char* section :
             {"SYNOPSIS", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"})
            EXPECT_TRUE(man.out.contains(QString::fromLatin1(section))) << page << ": " << section;
    }
}

TEST_F(Package, LintianFindsNoErrors) {
    // A display limit of 0 lifts the cap on repeated tags, so a failure message lists every
    // occurrence.
    const Finished lintian = RunTool(
        QStringLiteral("lintian"), {"--fail-on", "error", "--tag-display-limit", "0", m_deb}, 600);
    EXPECT_EQ(lintian.exitCode, 0) << lintian.Text();
    // Lintian starts an error's line with "E: ", so this looks for errors in the text
    // independently of the exit code.
    EXPECT_FALSE(lintian.out.contains(QStringLiteral("E: "))) << lintian.Text();
}

} // namespace
