#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Points HOME and the XDG folders at a fresh temporary folder for as long as it
// lives, and puts the previous values back afterwards. The test main installs one
// around every test, so no test ever reads or writes the real home folder.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return mDir.path(); }
    QString configPath() const;
    QString dataPath() const;
    QString cachePath() const;
    QString runtimePath() const;

private:
    QTemporaryDir mDir;
    QList<QPair<QByteArray, QByteArray>> mSaved;
};

// The home of the test that is running now.
TemporaryHome &currentHome();

// The path of `name` in the home of the test that is running now.
QString pathInHome(const QString &name);

} // namespace testsupport
