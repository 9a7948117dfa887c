#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QAction;
class QObject;
class QWidget;

namespace platform {

class Responder;

// Menu items and toolbar items are QActions; this gives them what the
// interface code expects of an item: the action it sends when chosen, an
// optional explicit target, and a tag. The represented object is the
// action's data() and the state its check mark.
//
// An item without a target sends its action along the responder chain of
// its window (the window of the menu bar, toolbar or view it belongs to; the
// active window for a menu of no window). Chosen through a key equivalent
// (its shortcut), it is validated first, so a shortcut never runs an action
// that its menu would show disabled.
class ActionItem
{
public:
    ActionItem() = delete;

    static void setAction(QAction *item, const QString &action, Responder *target = nullptr);
    // The action of an item or control; empty when none was set.
    static QString action(const QObject *item);
    static Responder *target(const QAction *item);

    static void setTag(QObject *item, qint64 tag);
    static qint64 tag(const QObject *item);

    // The window whose responder chain the item's action travels, or
    // nullptr for the active window's.
    static QWidget *windowOf(const QAction *item);

    // Every item that has an action.
    static QList<QAction *> items();
};

} // namespace platform
