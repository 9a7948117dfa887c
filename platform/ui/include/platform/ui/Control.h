#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform {

// A view the user works to make something happen: it sends its action, a
// call the owner sets, when the user has used it. It carries a tag, a number
// the owner reads back in the action (a page index, an arrow's direction).
// A disabled control draws as disabled and takes no clicks. Main thread only.
class Control : public View
{
    Q_OBJECT
public:
    using Action = std::function<void(Control &sender)>;

    explicit Control(QWidget *parent = nullptr);

    qint64 tag() const { return mTag; }
    void setTag(qint64 tag) { mTag = tag; }

    void setAction(Action action) { mAction = std::move(action); }
    bool hasAction() const { return bool(mAction); }
    // Calls the action with this control as the sender; nothing without one.
    void sendAction();

protected:
    // Redraws the control when it is enabled or disabled.
    void changeEvent(QEvent *event) override;

private:
    qint64 mTag = 0;
    Action mAction;
};

} // namespace platform
