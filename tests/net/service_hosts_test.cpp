/*
 * Checks that each service's address comes from its environment variable if that holds more than
 * blanks, and otherwise from the built-in address.
 */
#include "net/service_hosts.h"

#include "net_fixture.h"
#include "support/qt_printers.h"

namespace {

TEST(ServiceHosts, TheEnvironmentOverridesTheBuiltInServers) {
    struct Case {
        std::optional<QByteArray> value;
        QString expected; // empty: the built-in server
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {"", ""},
        {"   ", ""},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://clouds.example.org/", "https://clouds.example.org"},
        {" http://10.0.0.1:81// ", "http://10.0.0.1:81"},
    };
    // The functions are called anew for each case and must follow the variable's current value, so
    // they may not keep an earlier result.
    const struct {
        const char* variable;
        QString (*server)();
        const char* builtIn;
    } services[] = {{"VANTREL_ORBILUNE_VENDOR_URL", &net::VendorServerUrl, VO_VENDOR_URL},
                    {"VANTREL_ORBILUNE_GEO_URL", &net::GeoServiceUrl, VO_GEO_URL}};
    for (const auto& service : services) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << service.variable << "=" << c.value.value_or("(unset)").toStdString());
            // Lives for one iteration, so the next case starts without this value.
            const nettest::ScopedEnv env(service.variable, c.value);
            EXPECT_EQ(service.server(),
                      c.expected.isEmpty() ? QString(service.builtIn) : c.expected);
        }
    }
    // Built in: scheme, host and port, nothing after them.
    for (const auto& service : services) {
        EXPECT_TRUE(QString(service.builtIn).startsWith("http")) << service.builtIn;
        // Request paths such as "/api/get.html" bring their own leading slash.
        EXPECT_FALSE(QString(service.builtIn).endsWith("/")) << service.builtIn;
    }
}

} // namespace
