/*
 * Changes settings of the whole process for a test and puts them back on destruction. The
 * environment setters record how to restore a variable before they change it. The destructor runs
 * the records backwards, so a variable set twice ends with its first value.
 */
#include "testsupport/ScopedGlobals.h"

#include <QLoggingCategory>

#include <time.h>

namespace testsupport {

namespace {
// The rules the last setLoggingRules() put in place; none at start.
QString gLoggingRules;

void applyLoggingRules(const QString &rules)
{
    // QLoggingCategory cannot be asked for its current rules, so they are remembered here for
    // restoring.
    gLoggingRules = rules;
    QLoggingCategory::setFilterRules(rules);
}
} // namespace

ScopedGlobals::~ScopedGlobals()
{
    for (auto restore = mRestores.crbegin(); restore != mRestores.crend(); ++restore)
        (*restore)();
}

void ScopedGlobals::setEnvironment(const QByteArray &name, const QByteArray &value)
{
    restoreEnvironmentLater(name);
    qputenv(name.constData(), value);
}

void ScopedGlobals::unsetEnvironment(const QByteArray &name)
{
    restoreEnvironmentLater(name);
    qunsetenv(name.constData());
}

void ScopedGlobals::setTimeZone(const QByteArray &zone)
{
    // Records run last to first, so this one, made before the record for TZ, runs after it.
    mRestores.push_back([] { tzset(); }); // once TZ is back
    setEnvironment("TZ", zone);
    tzset();
}

void ScopedGlobals::restoreEnvironmentLater(const QByteArray &name)
{
    // An unset variable and an empty one both read as empty, so this flag decides between setting
    // and unsetting.
    const bool wasSet = qEnvironmentVariableIsSet(name.constData());
    const QByteArray previous = qgetenv(name.constData());
    mRestores.push_back([name, wasSet, previous] {
        if (wasSet)
            qputenv(name.constData(), previous);
        else
            qunsetenv(name.constData());
    });
}

void ScopedGlobals::setLocale(const QLocale &locale)
{
    set([] { return QLocale(); }, QLocale::setDefault, locale);
}

void ScopedGlobals::setLoggingRules(const QString &rules)
{
    set([] { return gLoggingRules; }, applyLoggingRules, rules);
}

} // namespace testsupport
