/*
 * Exercises the hive through RegistryKey and checks the result both by querying it again and by
 * looking at the file itself. The usual path is Create, some Set calls, then Close, whose result
 * says whether the save succeeded; Open then gives a fresh look at what was stored. Tests that
 * need a particular starting state write the hive's bytes directly. The later ones compare inode,
 * mode and link status as well as content, because a save may replace the file and these would
 * show it.
 */
#include "platform/registry.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::RegistryKey;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Hives written by hand in the tests below carry this same path as their section header; the two
// must stay equal or the saves would land in another section.
const QString kKey = QStringLiteral("Software\\Vantrel\\Vantrel Orbilune");

QString HivePath() {
    return platform::RegistryHivePath();
}

TEST(Registry, TheHiveLivesInTheConfigFolder) {
    EXPECT_EQ(HivePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry");
}

TEST(Registry, AMissingKeyDoesNotOpen) {
    EXPECT_FALSE(RegistryKey::Open(kKey));
    {
        // The key gets no values, yet it must open after Close: an empty key still counts as
        // existing. Opening kKey again shows that having a hive file is not enough, the key itself
        // must be in it.
        auto key = RegistryKey::Create(QStringLiteral("Other"));
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->Close());
    }
    EXPECT_FALSE(RegistryKey::Open(kKey));
    EXPECT_TRUE(RegistryKey::Open(QStringLiteral("Other")));
}

TEST(Registry, WrittenValuesReadBackWithTheirTypesAndLimits) {
    {
        auto key = RegistryKey::Create(kKey);
        ASSERT_TRUE(key);
        key->SetDword(QStringLiteral("Number"), 42);
        // The queries below pass a limit of 260, and the longest text they accept is 259
        // characters, one less than the limit. The pair 259 and 260 pins that edge from both
        // sides.
        key->SetString(QStringLiteral("Fits"), QString(259, u'x'));
        key->SetString(QStringLiteral("TooLong"), QString(260, u'y'));
        // The text is cut at the NUL, so "before", NUL, "after" reads back as "before".
        key->SetString(QStringLiteral("Nul"),
                       QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"));
        ASSERT_TRUE(key->Close());
    }
    auto key = RegistryKey::Open(kKey);
    ASSERT_TRUE(key);
    uint32_t number = 0;
    // Starts with a value of its own so that a query which fails but still writes to its output is
    // noticed.
    QString text = QStringLiteral("unchanged");
    EXPECT_TRUE(key->QueryDword(u"Number", number));
    EXPECT_EQ(number, 42u);
    EXPECT_FALSE(key->QueryString(u"Number", text, 260)); // wrong type
    EXPECT_FALSE(key->QueryDword(u"Fits", number));
    EXPECT_TRUE(key->QueryString(u"Fits", text, 260));
    EXPECT_EQ(text.size(), 259);
    EXPECT_FALSE(key->QueryString(u"TooLong", text, 260));
    EXPECT_EQ(text.size(), 259) << "a failed query leaves the text alone";
    EXPECT_TRUE(key->QueryString(u"Nul", text, 260));
    EXPECT_EQ(text, "before");
    EXPECT_FALSE(key->QueryDword(u"Missing", number));
    // The limit belongs to the query, not to the save: all 260 characters must be in the file
    // although QueryString refuses them.
    EXPECT_TRUE(ReadFile(HivePath()).contains(QByteArray(260, 'y')))
        << "a long string is written whole";
}

TEST(Registry, ClosingMergesIntoWhatOthersWroteMeanwhile) {
    // Both keys are created before either is closed, so the second knows nothing of A when it is
    // made. If its Close wrote back only what it knew, A would be lost.
    auto first = RegistryKey::Create(kKey);
    auto second = RegistryKey::Create(kKey);
    ASSERT_TRUE(first && second);
    first->SetDword(QStringLiteral("A"), 1);
    second->SetDword(QStringLiteral("B"), 2);
    ASSERT_TRUE(first->Close());
    ASSERT_TRUE(second->Close());

    auto key = RegistryKey::Open(kKey);
    ASSERT_TRUE(key);
    uint32_t a = 0, b = 0;
    EXPECT_TRUE(key->QueryDword(u"A", a));
    EXPECT_TRUE(key->QueryDword(u"B", b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
}

TEST(Registry, AFolderThatCannotBeMadeWritesNothing) {
    // A file where the hive's folder should be: even root cannot make the folder then.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QDir().mkpath(config);
    WriteFile(config + "/vantrel-orbilune", "not a folder");
    // Here Create itself fails, unlike with a refused hive, where Create succeeds and only Close
    // reports the failure.
    EXPECT_FALSE(RegistryKey::Create(kKey));
    EXPECT_FALSE(RegistryKey::Open(kKey));
    EXPECT_EQ(ReadFile(config + "/vantrel-orbilune"), "not a folder");
}

TEST(Registry, AnUnreadableHiveIsNeverOverwritten) {
    // A hive far larger than any real one is refused, and a save must not replace it with a
    // hive that has lost everything in it.
    WriteFile(HivePath(), "[Software\\Vantrel\\Vantrel Orbilune]\n\"A\"=dword:00000001\n");
    QFile file(HivePath());
    // Growing the file keeps its first bytes, so the valid section and value are still at the
    // front; it is the size of 65 MiB that gets it refused.
    ASSERT_TRUE(file.resize(65 * 1024 * 1024));
    EXPECT_FALSE(RegistryKey::Open(kKey));
    auto key = RegistryKey::Create(kKey);
    ASSERT_TRUE(key);
    key->SetDword(QStringLiteral("A"), 2);
    EXPECT_FALSE(key->Close());
    // The size is enough to show that no save took place: a hive rewritten with the one value
    // would be a few dozen bytes.
    EXPECT_EQ(QFileInfo(HivePath()).size(), 65 * 1024 * 1024);
}

// The identity of a file: a replaced file is a new inode.
ino_t InodeOf(const QString& path) {
    // stat follows symbolic links, so for a linked hive this is the inode of the target. A failed
    // stat gives 0.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The permission bits with setuid, setgid and sticky, or 0 when stat fails. Links are followed
// here too.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Holds exactly the two values that SaveValues sets, so saving 1 and "text" changes nothing, while
// other values alter only the value part of their lines.
const QByteArray kHive = "[Software\\Vantrel\\Vantrel Orbilune]\n\"A\"=dword:00000001\n"
                         "\"S\"=\"text\"\n";

// Sets A and S as a save does, and closes the key.
bool SaveValues(uint32_t a, const QString& text, QString* error = nullptr) {
    // False means that either Create or Close failed; error is handed only to Close, so it stays
    // as it was when Create fails.
    auto key = RegistryKey::Create(kKey);
    if (!key)
        return false;
    key->SetDword(QStringLiteral("A"), a);
    key->SetString(QStringLiteral("S"), text);
    return key->Close(error);
}

TEST(Registry, ASaveOfTheValuesTheHiveHoldsLeavesTheFileAsItIs) {
    WriteFile(HivePath(), kHive);
    // Equal bytes alone could not tell an untouched file from one replaced by an identical copy;
    // the inode can.
    const ino_t inode = InodeOf(HivePath());
    ASSERT_TRUE(SaveValues(1, QStringLiteral("text")));
    EXPECT_EQ(InodeOf(HivePath()), inode) << "not even rewritten with the same bytes";
    EXPECT_EQ(ReadFile(HivePath()), kHive);
}

struct KeptFileCase {
    const char* what;
    bool link; // the hive is a symbolic link to a file elsewhere, as dotfile managers make it
    mode_t mode;
};

TEST(Registry, ASaveReplacesTheFileALinkNamesAndKeepsItsMode) {
    // The case without a link has to come first: it expects an empty dotfiles folder, and the link
    // cases leave their registry file there.
    const KeptFileCase cases[] = {
        {"a file of mode 0644", false, 0644},
        {"a link to a file of mode 0640", true, 0640},
        {"a link to a file of mode 0600", true, 0600},
    };
    QDir().mkpath(QFileInfo(HivePath()).absolutePath());
    for (const KeptFileCase& c : cases) {
        const QString dotfiles = qEnvironmentVariable("HOME") + "/dotfiles";
        QDir().mkpath(dotfiles);
        const QString file = c.link ? dotfiles + "/registry" : HivePath();
        // Removes the link or file of the previous case. For a link only the link goes, so the
        // target stays and is overwritten and given its new mode below.
        QFile::remove(HivePath());
        WriteFile(file, kHive);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        if (c.link) {
            // A relative link is resolved from the folder that holds it, so the two steps up lead
            // from vantrel-orbilune to the parent of XDG_CONFIG_HOME. Resolving it from the
            // working directory would miss the file.
            ASSERT_TRUE(QFile::link("../../dotfiles/registry", HivePath())) << "a relative link";
        }

        ASSERT_TRUE(SaveValues(2, QStringLiteral("new"))) << c.what;
        // Renaming a new file over HivePath() would turn the link into a plain file; the save has
        // to replace the target instead.
        EXPECT_EQ(QFileInfo(HivePath()).isSymLink(), c.link) << c.what;
        EXPECT_EQ(ModeOf(file), c.mode) << c.what;
        QByteArray expected = kHive;
        expected.replace("dword:00000001", "dword:00000002").replace("text", "new");
        EXPECT_EQ(ReadFile(file), expected) << c.what;
        EXPECT_EQ(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden),
                  c.link ? QStringList{"registry"} : QStringList())
            << c.what << ": no temporary left beside the file";
    }
}

TEST(Registry, AReadOnlyHiveIsLeftAloneAndTheSaveSaysWhy) {
    // Mode 0444 is a choice: the settings are to stay as they are. Root may write any file,
    // and a rename would replace it whatever its mode; neither happens.
    for (const bool link : {false, true}) {
        QDir().mkpath(QFileInfo(HivePath()).absolutePath());
        // Puts the target beside the link, so both variants work in the hive's own folder.
        const QString file = link ? HivePath() + ".target" : HivePath();
        QFile::remove(HivePath());
        WriteFile(file, kHive);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        if (link) {
            ASSERT_TRUE(QFile::link(file, HivePath()));
        }
        const ino_t inode = InodeOf(file);

        QString error;
        EXPECT_FALSE(SaveValues(2, QStringLiteral("new"), &error)) << link;
        EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
        EXPECT_EQ(ReadFile(file), kHive) << link;
        EXPECT_EQ(InodeOf(file), inode) << link;
        EXPECT_EQ(ModeOf(file), 0444u) << link;
        EXPECT_EQ(QFileInfo(HivePath()).isSymLink(), link);
        // Deleting needs write permission on the folder, not on the file, so mode 0444 does not
        // hinder it. Without a link both calls name the same file and the second finds nothing.
        QFile::remove(file);
        QFile::remove(HivePath());
    }
}

} // namespace
