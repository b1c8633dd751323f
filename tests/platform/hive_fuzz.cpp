// A libFuzzer target for the settings file: whatever the bytes, parsing never fails, writing
// back a file that was only read gives the same bytes (every line kept, one newline added at
// most), and a value set into it reads back as it was set.
#include "platform/hive_document.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::HiveDocument hive = platform::HiveDocument::Parse(bytes);

    const std::string written = hive.Serialize();
    if (written != bytes && written != bytes + "\n")
        __builtin_trap();

    const QString key = QStringLiteral("Software\\Vantrel\\Vantrel Orbilune");
    const QString text = QString::fromUtf8(bytes.substr(0, 64).c_str());
    hive.Set(key, QStringLiteral("Fuzz"), platform::HiveValue::String(text));
    const platform::HiveDocument reread = platform::HiveDocument::Parse(hive.Serialize());
    if (reread.Find(key, u"Fuzz") != platform::HiveValue::String(text))
        __builtin_trap();
    return 0;
}
