/*
 * A button that leaves its drawing to a shared QFStackElement, which gets the button's bounds;
 * without an element it draws nothing.
 */
#include "shared/ui/QFStackButton.h"

#include "shared/ui/QFStackElement.h"

QFStackButton::QFStackButton(std::shared_ptr<QFStackElement> element, QWidget *parent)
    : Button(parent), mStackElement(std::move(element))
{
}

void QFStackButton::drawRect(const QRectF &)
{
    if (mStackElement)
        mStackElement->drawInRect(bounds());
}
