#pragma once

#include <QString>

// What the alert queue needs of an alert.
class KLQueueableAlertProtocol
{
public:
    virtual ~KLQueueableAlertProtocol() = default;

    // Shows the alert; may return before the user has answered it.
    virtual void showAlert() = 0;
    // Whether the alert has ended. An alert that does not tell counts as
    // ended once it has been shown.
    virtual bool isComplete() const { return true; }
    // What makes two alerts the same to the user (its texts): while one is
    // waiting or shown, the queue drops another with the same sameness. An
    // empty one is never the same as another alert.
    virtual QString sameness() const { return {}; }
};
