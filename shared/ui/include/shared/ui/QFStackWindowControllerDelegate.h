#pragma once

#include <memory>

class QFStackElement;

// Hears which choice a stack window closed with.
class QFStackWindowControllerDelegate
{
public:
    virtual ~QFStackWindowControllerDelegate() = default;

    // The element tapped, or null when the stack closed without a choice.
    virtual void didSelectStackElement(const std::shared_ptr<QFStackElement> &element) = 0;

protected:
    QFStackWindowControllerDelegate() = default;
    QFStackWindowControllerDelegate(const QFStackWindowControllerDelegate &) = default;
    QFStackWindowControllerDelegate &operator=(const QFStackWindowControllerDelegate &) = default;
};
