#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <functional>
#include <vector>

namespace testsupport {

// Changes process-wide settings for as long as it lives and then puts back
// what each was before, the latest change first, also when an assertion ends
// the test half-way. Any setting with a getter and a setter can be changed:
//     ScopedGlobals globals;
//     globals.set(geometry::constraintAngle, geometry::setConstraintAngle, M_PI / 4);
class ScopedGlobals
{
public:
    ScopedGlobals() = default;
    ~ScopedGlobals();
    ScopedGlobals(const ScopedGlobals &) = delete;
    ScopedGlobals &operator=(const ScopedGlobals &) = delete;

    void setEnvironment(const QByteArray &name, const QByteArray &value);
    void unsetEnvironment(const QByteArray &name);
    // The time zone of the process (TZ), for the C library as well as for Qt.
    void setTimeZone(const QByteArray &zone);
    // The default locale (QLocale::setDefault).
    void setLocale(const QLocale &locale);
    // The logging rules set in code (QLoggingCategory::setFilterRules), which
    // come before the configuration files and QT_LOGGING_RULES. Tests set them
    // only here: Qt cannot tell the rules it holds.
    void setLoggingRules(const QString &rules);

    template<typename Getter, typename Setter, typename Value>
    void set(Getter getter, Setter setter, const Value &value)
    {
        auto previous = getter();
        setter(value);
        mRestores.push_back([setter, previous] { setter(previous); });
    }

private:
    void restoreEnvironmentLater(const QByteArray &name);

    std::vector<std::function<void()>> mRestores;
};

} // namespace testsupport
