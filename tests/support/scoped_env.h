#pragma once

#include <QByteArray>

#include <cstdlib>
#include <optional>

namespace testsupport {

// Sets (or with no value removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_hadValue = true;
        }
        if (value)
            setenv(name, value->constData(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_hadValue)
            setenv(m_name, m_old.constData(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_hadValue = false;
};

} // namespace testsupport
