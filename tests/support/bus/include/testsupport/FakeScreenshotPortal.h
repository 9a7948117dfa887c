#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

// The desktop portal's Screenshot interface as a test sets it up: it answers
// every request through the request object's Response signal, with the
// answer code and the file it was given. Serve it with BusService at
// "/org/freedesktop/portal/desktop" under "org.freedesktop.portal.Desktop".
class FakeScreenshotPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    FakeScreenshotPortal(uint code, QString file) : mCode(code), mFile(std::move(file)) {}

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString &parentWindow, const QVariantMap &options);

private:
    uint mCode;
    QString mFile;
};
