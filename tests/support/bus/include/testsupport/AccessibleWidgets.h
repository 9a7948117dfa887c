#pragma once

#include <QDBusConnection>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// A program's widgets as a screen reader finds them: Qt's programs publish
// their accessible objects (AT-SPI) on the bus the desktop's accessibility
// launcher names (AccessibilityBus), by name and role, with where each shows
// on the screen. A test clicks what a user would look for instead of a place
// in a window.
class AccessibleWidgets
{
public:
    // The objects of the program with that process id on the bus.
    AccessibleWidgets(const QString &busAddress, qint64 processId);
    ~AccessibleWidgets();
    AccessibleWidgets(const AccessibleWidgets &) = delete;
    AccessibleWidgets &operator=(const AccessibleWidgets &) = delete;

    // Where the first object of that name (and that role, as AT-SPI names
    // roles: "push button", "list item", "menu item"…, when one is given)
    // shows on the screen, in the program's top-level window of that title
    // (in any of them when the title is empty); empty while none shows.
    QRect find(const QString &windowTitle, const QString &name, const QString &role = {});
    // "role: name" of every object of those windows, for a failure's message.
    QStringList describe(const QString &windowTitle);

private:
    struct Object
    {
        QString service;
        QString path;
    };
    QString programService();
    QList<Object> childrenOf(const Object &object);
    QString nameOf(const Object &object);
    QString roleOf(const Object &object);
    bool isShowing(const Object &object);
    QRect extentsOf(const Object &object);
    QList<Object> windows(const QString &title);
    // Depth first below the object, at most a few thousand objects.
    void walk(const Object &object, const std::function<bool(const Object &)> &visit, int &budget);

    QString mConnectionName;
    QDBusConnection mBus;
    qint64 mProcessId;
    QString mService;
};
