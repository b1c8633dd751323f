#include "platform/registry.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using platform::RegistryKey;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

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
        key->SetString(QStringLiteral("Fits"), QString(259, u'x'));
        key->SetString(QStringLiteral("TooLong"), QString(260, u'y'));
        key->SetString(QStringLiteral("Nul"),
                       QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"));
        ASSERT_TRUE(key->Close());
    }
    auto key = RegistryKey::Open(kKey);
    ASSERT_TRUE(key);
    uint32_t number = 0;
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
    EXPECT_TRUE(ReadFile(HivePath()).contains(QByteArray(260, 'y')))
        << "a long string is written whole";
}

TEST(Registry, ClosingMergesIntoWhatOthersWroteMeanwhile) {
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
    EXPECT_FALSE(RegistryKey::Create(kKey));
    EXPECT_FALSE(RegistryKey::Open(kKey));
    EXPECT_EQ(ReadFile(config + "/vantrel-orbilune"), "not a folder");
}

TEST(Registry, AnUnreadableHiveIsNeverOverwritten) {
    // A hive far larger than any real one is refused, and a save must not replace it with a
    // hive that has lost everything in it.
    WriteFile(HivePath(), "[Software\\Vantrel\\Vantrel Orbilune]\n\"A\"=dword:00000001\n");
    QFile file(HivePath());
    ASSERT_TRUE(file.resize(65 * 1024 * 1024));
    EXPECT_FALSE(RegistryKey::Open(kKey));
    auto key = RegistryKey::Create(kKey);
    ASSERT_TRUE(key);
    key->SetDword(QStringLiteral("A"), 2);
    EXPECT_FALSE(key->Close());
    EXPECT_EQ(QFileInfo(HivePath()).size(), 65 * 1024 * 1024);
}

} // namespace
