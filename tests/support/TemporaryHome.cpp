#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace testsupport {

namespace {
const char *const kVariables[][2] = {
    { "HOME", "" },
    { "XDG_CONFIG_HOME", "/.config" },
    { "XDG_DATA_HOME", "/.local/share" },
    { "XDG_CACHE_HOME", "/.cache" },
    { "XDG_STATE_HOME", "/.local/state" },
    { "XDG_RUNTIME_DIR", "/run" },
    { "TMPDIR", "/tmp" },
};
}

TemporaryHome::TemporaryHome()
{
    if (!mDir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    for (const auto &variable : kVariables) {
        const QByteArray name = variable[0];
        mSaved.append({ name, qgetenv(name.constData()) });
        const QString value = mDir.path() + QString::fromLatin1(variable[1]);
        QDir().mkpath(value);
        qputenv(name.constData(), QFile::encodeName(value));
    }
    QFile::setPermissions(runtimePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TemporaryHome::~TemporaryHome()
{
    for (const auto &[name, value] : mSaved) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

QString TemporaryHome::configPath() const { return mDir.path() + QStringLiteral("/.config"); }
QString TemporaryHome::dataPath() const { return mDir.path() + QStringLiteral("/.local/share"); }
QString TemporaryHome::cachePath() const { return mDir.path() + QStringLiteral("/.cache"); }
QString TemporaryHome::runtimePath() const { return mDir.path() + QStringLiteral("/run"); }

} // namespace testsupport
