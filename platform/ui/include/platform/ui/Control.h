#pragma once

#include "platform/ui/View.h"

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace platform {

// A view the user works with that sends an action when used: buttons,
// check boxes, sliders, fields. The action is a name of the responder
// tables ("buttonClickHandler:"), sent to the target when one is set and
// otherwise along the responder chain of the control's window, with the
// control as sender. A tag tells controls that share an action apart.
//
// Controls are flipped: their y grows downwards from the top-left corner.
// Whether it is enabled is QWidget's; a disabled control takes no clicks and
// is drawn again, as disabled, when that changes.
// Assistive technologies read the control through the accessibility
// methods below. A control that takes focus by the keyboard shows the
// desktop style's focus ring while it has it.
//
// Main thread only.
class Control : public View
{
    Q_OBJECT
public:
    explicit Control(QWidget *parent = nullptr);
    ~Control() override;

    bool isFlipped() const override { return true; }

    QString action() const { return mAction; }
    void setAction(const QString &action) { mAction = action; }
    Responder *target() const { return mTarget; }
    // Not owned; the target must outlive the control or be reset.
    void setTarget(Responder *target) { mTarget = target; }
    qint64 tag() const { return mTag; }
    void setTag(qint64 tag) { mTag = tag; }

    // Sends the action to the target, or along the responder chain when the
    // target is null; false when nobody performed it or the action is empty.
    virtual bool sendAction(const QString &action, Responder *target);

    // --- Accessibility ------------------------------------------------------
    virtual QAccessible::Role accessibilityRole() const { return QAccessible::Button; }
    // The name read out: the accessible name when one is set, else the tool tip.
    virtual QString accessibilityLabel() const;
    // A check box's value: its state; invalid when the control has none.
    virtual QVariant accessibilityValue() const { return {}; }
    // What pressing the control through assistive technologies does; true
    // when it did something.
    virtual bool accessibilityPerformPress() { return false; }

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString mAction;
    Responder *mTarget = nullptr;
    qint64 mTag = 0;
};

} // namespace platform
