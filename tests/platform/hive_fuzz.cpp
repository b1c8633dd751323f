// A libFuzzer target for the settings file: whatever the bytes, parsing never fails, writing
// back a file that was only read gives the same bytes (every line kept, one newline added at
// most), values set into it read back as they were set, and setting what it holds changes
// nothing. bench/fuzz.sh runs it with a memory limit a few times the largest input, so that a
// reader whose memory grows with the number of lines rather than the bytes is a finding.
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
    const platform::HiveDocument::Assignment values[] = {
        {QStringLiteral("Fuzz"), platform::HiveValue::String(text)},
        {QStringLiteral("Number"), platform::HiveValue::Dword(static_cast<uint32_t>(size))},
        {QStringLiteral("FUZZ"), platform::HiveValue::String(text + u'!')}, // the same name
    };
    hive.SetAll(key, values);
    platform::HiveDocument reread = platform::HiveDocument::Parse(hive.Serialize());
    if (reread.Find(key, u"fuzz") != platform::HiveValue::String(text + u'!') ||
        reread.Find(key, u"Number") != platform::HiveValue::Dword(static_cast<uint32_t>(size)))
        __builtin_trap();

    reread.Set(key, QStringLiteral("Number"),
               platform::HiveValue::Dword(static_cast<uint32_t>(size)));
    if (reread.IsChanged())
        __builtin_trap();
    return 0;
}
