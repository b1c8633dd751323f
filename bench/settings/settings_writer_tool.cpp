// Saves the settings as the settings window does, with random values, and checks the settings
// file afterwards. Used by bench/soak.sh.
//
//   settings_writer_tool save SEED EXPECTED [NAME...]
//       Loads the settings, gives every setting not named a random value of its type, saves, and
//       writes to EXPECTED what the save stored for those settings (with "MajorVer" and
//       "MinorVer", which every save stores as the program's version): one line each,
//       "NAME<tab>dword<tab>HEX" or "NAME<tab>string<tab>HEX OF THE UTF-8 TEXT". Prints one
//       readable line per value on standard output. Exit status 1 when the save failed.
//   settings_writer_tool check EXPECTED
//       Reads the settings file with the program's own reader and checks that every setting's
//       name stands there exactly once, with a value of its type, and that every value in
//       EXPECTED is there. Prints one line per fault; exit status 1 on any.

#include "platform/hive_document.h"
#include "platform/registry.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <random>

namespace {

enum class Kind { Bool, Dword, Colour, Float, String };

constexpr Kind KindOf(char prefix0, char prefix1) {
    if (prefix0 == 'b')
        return Kind::Bool;
    if (prefix0 == 'c' && prefix1 == 'r')
        return Kind::Colour;
    if (prefix0 == 'c')
        return Kind::String;
    if (prefix0 == 'f')
        return Kind::Float;
    return Kind::Dword;
}

struct Setting {
    const char* name;
    Kind kind;
};

#define VO_SETTING_ROW(prefix, Name, reg, save, def, accessors, dumped)                            \
    Setting{reg, KindOf(#prefix[0], #prefix[1])},
const Setting kSettings[] = {VO_PERSISTENT_SETTINGS(VO_SETTING_ROW)};
#undef VO_SETTING_ROW

struct Stored {
    QString name;
    platform::HiveValue value;
};

// Text from a pool that holds what the file must escape, letters beyond ASCII and a character
// outside the basic plane; never longer than a registry string may be.
QString RandomText(std::mt19937& random) {
    static const QString pool = QString::fromUtf8("abcXYZ 0189_-./\\\"'\n\r\t=[]#;éßЖ漢字😀");
    const int length = std::uniform_int_distribution<int>(0, 120)(random);
    QString text;
    while (text.size() < length) {
        const int at = std::uniform_int_distribution<int>(0, pool.size() - 1)(random);
        if (pool[at].isLowSurrogate())
            continue;
        text += pool[at];
        if (pool[at].isHighSurrogate())
            text += pool[at + 1];
    }
    return text;
}

uint32_t RandomNumber(std::mt19937& random, Kind kind) {
    const int range = std::uniform_int_distribution<int>(0, 3)(random);
    if (kind == Kind::Bool)
        return range == 0 ? random() : range == 1 ? 1u : 0u;
    if (kind == Kind::Colour)
        return range == 0 ? random() : random() & 0xFFFFFFu;
    const uint32_t limits[] = {0xFFFFFFFFu, 30u, 1500u, 100u};
    return std::uniform_int_distribution<uint32_t>(0, limits[range])(random);
}

// Gives `setting` a random value through the settings object's own text setter and returns
// what a save stores for it.
platform::HiveValue SetRandom(CVOSettings& settings, const Setting& setting, std::mt19937& random) {
    const QString name = QString::fromLatin1(setting.name);
    QString text;
    platform::HiveValue stored;
    switch (setting.kind) {
    case Kind::Bool:
    case Kind::Dword:
    case Kind::Colour: {
        const uint32_t number = RandomNumber(random, setting.kind);
        text = std::uniform_int_distribution<int>(0, 1)(random) == 0
                   ? QString::number(number)
                   : QStringLiteral("0x") + QString::number(number, 16);
        stored = platform::HiveValue::Dword(setting.kind == Kind::Bool ? (number != 0 ? 1u : 0u)
                                                                       : number);
        break;
    }
    case Kind::Float: {
        const int cents = std::uniform_int_distribution<int>(-25000, 25000)(random);
        text = QString::asprintf("%.2f", cents / 100.0);
        if (cents == 0)
            text = QStringLiteral("0.00");
        stored = platform::HiveValue::String(text);
        break;
    }
    case Kind::String:
        text = RandomText(random);
        stored = platform::HiveValue::String(text);
        break;
    }
    if (!settings.SetFromText(name, text))
        std::fprintf(stderr, "settings_writer_tool: %s refused %s\n", setting.name,
                     qUtf8Printable(text));
    return stored;
}

QByteArray ExpectedLine(const Stored& stored) {
    const QByteArray name = stored.name.toLatin1();
    if (stored.value.type == platform::HiveValue::Type::Dword)
        return name + "\tdword\t" + QByteArray::number(stored.value.dword, 16) + "\n";
    return name + "\tstring\t" + stored.value.text.toUtf8().toHex() + "\n";
}

int Save(const QStringList& args) {
    std::mt19937 random(args[0].toUInt());
    QStringList kept = args.mid(2);
    CVOSettings settings;
    settings.LoadFromRegistry();
    std::vector<Stored> written;
    for (const Setting& setting : kSettings) {
        const QString name = QString::fromLatin1(setting.name);
        if (kept.contains(name, Qt::CaseInsensitive))
            continue;
        written.push_back({name, SetRandom(settings, setting, random)});
        if (name == QLatin1String("MajorVer"))
            written.back().value = platform::HiveValue::Dword(2);
        if (name == QLatin1String("MinorVer"))
            written.back().value = platform::HiveValue::Dword(22);
    }
    QString error;
    if (!settings.SaveToRegistry(&error)) {
        std::fprintf(stderr, "settings_writer_tool: the save failed: %s\n", qUtf8Printable(error));
        return 1;
    }
    QFile expected(args[1]);
    if (!expected.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "settings_writer_tool: cannot write %s\n", qUtf8Printable(args[1]));
        return 1;
    }
    for (const Stored& stored : written) {
        expected.write(ExpectedLine(stored));
        if (stored.value.type == platform::HiveValue::Type::Dword)
            std::printf("%s=0x%08x\n", qUtf8Printable(stored.name), stored.value.dword);
        else
            std::printf("%s=\"%s\"\n", qUtf8Printable(stored.name),
                        qUtf8Printable(QString(stored.value.text)
                                           .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                           .replace(QLatin1Char('\r'), QLatin1String("\\r"))));
    }
    return 0;
}

int Check(const QStringList& args) {
    int faults = 0;
    auto fault = [&](const QString& text) {
        std::printf("%s\n", qUtf8Printable(text));
        ++faults;
    };
    QFile hive(platform::RegistryHivePath());
    if (!hive.open(QIODevice::ReadOnly)) {
        fault(QStringLiteral("cannot read the settings file %1").arg(hive.fileName()));
        return 1;
    }
    const QByteArray bytes = hive.readAll();
    const platform::HiveDocument document =
        platform::HiveDocument::Parse(std::string_view(bytes.constData(), bytes.size()));
    if (!document.HasSection(CVOSettings::kRegistryKey))
        fault(QStringLiteral("the settings file has no section %1").arg(CVOSettings::kRegistryKey));
    const QString text = QString::fromUtf8(bytes);
    for (const Setting& setting : kSettings) {
        const QString name = QString::fromLatin1(setting.name);
        const QRegularExpression line(
            QStringLiteral("^\"%1\"=").arg(QRegularExpression::escape(name)),
            QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
        const qsizetype count = text.count(line);
        if (count != 1)
            fault(QStringLiteral("%1 stands %2 times in the settings file").arg(name).arg(count));
        const auto value = document.Find(CVOSettings::kRegistryKey, name);
        const bool wantString = setting.kind == Kind::String || setting.kind == Kind::Float;
        if (!value)
            fault(QStringLiteral("%1 does not parse").arg(name));
        else if ((value->type == platform::HiveValue::Type::String) != wantString)
            fault(QStringLiteral("%1 has a value of the wrong type").arg(name));
    }
    QFile expected(args[0]);
    if (!expected.open(QIODevice::ReadOnly)) {
        fault(QStringLiteral("cannot read %1").arg(args[0]));
        return 1;
    }
    const auto key = platform::RegistryKey::Open(CVOSettings::kRegistryKey);
    int compared = 0;
    while (key && !expected.atEnd()) {
        const QList<QByteArray> fields = expected.readLine().trimmed().split('\t');
        if (fields.size() != 3)
            continue;
        const QString name = QString::fromLatin1(fields[0]);
        ++compared;
        if (fields[1] == "dword") {
            uint32_t value = 0;
            const uint32_t want = fields[2].toUInt(nullptr, 16);
            if (!key->QueryDword(name, value) || value != want)
                fault(QStringLiteral("%1 is 0x%2, the last save wrote 0x%3")
                          .arg(name)
                          .arg(value, 0, 16)
                          .arg(want, 0, 16));
        } else {
            QString value;
            const QString want = QString::fromUtf8(QByteArray::fromHex(fields[2]));
            if (!key->QueryString(name, value, 260) || value != want)
                fault(QStringLiteral("%1 is \"%2\", the last save wrote \"%3\"")
                          .arg(name, value, want));
        }
    }
    // The whole file must load without harm as well.
    CVOSettings settings;
    settings.LoadFromRegistry();
    std::printf("settings file: %d names checked, %d values of the last save compared, %d "
                "faults\n",
                static_cast<int>(std::size(kSettings)), compared, faults);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("save"))
        return Save(args.mid(1));
    if (args.size() == 2 && args[0] == QLatin1String("check"))
        return Check(args.mid(1));
    std::fprintf(stderr, "usage: settings_writer_tool save SEED EXPECTED [NAME...] | check "
                         "EXPECTED\n");
    return 2;
}
