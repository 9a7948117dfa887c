#pragma once

#include <QObject>
#include <QString>

// The desktop's accessibility launcher for tests, served on a private bus
// as "org.a11y.Bus" (BusService): it names the bus the programs publish
// their accessible objects on, the private bus itself. Qt's programs started
// with QT_LINUX_ACCESSIBILITY_ALWAYS_ON then publish them (AccessibleWidgets).
class AccessibilityBus : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    inline static const QString kServiceName = QStringLiteral("org.a11y.Bus");
    inline static const QString kObjectPath = QStringLiteral("/org/a11y/bus");

    explicit AccessibilityBus(const QString &address)
        : mAddress(address)
    {
    }

public Q_SLOTS:
    QString GetAddress() const { return mAddress; }

private:
    QString mAddress;
};
