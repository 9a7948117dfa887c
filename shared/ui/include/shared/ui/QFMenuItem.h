#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// One choice of a QFMenu: its title, the caller's data and what choosing it
// does. A state of 1 shows the check mark.
class QFMenuItem
{
public:
    using Action = std::function<void(QFMenuItem &item)>;

    explicit QFMenuItem(const QString &title = QString()) : mTitle(title) {}

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }
    QVariant representedObject() const { return mRepresentedObject; }
    void setRepresentedObject(const QVariant &object) { mRepresentedObject = object; }
    // Called with the item when it is chosen; an item without one does
    // nothing when chosen.
    const Action &action() const { return mAction; }
    void setAction(Action action) { mAction = std::move(action); }
    qint64 state() const { return mState; }
    void setState(qint64 state) { mState = state; }

    static constexpr qint64 kOnState = 1;

private:
    QString mTitle;
    QVariant mRepresentedObject;
    Action mAction;
    qint64 mState = 0;
};
