#pragma once

#include <QRectF>

// One choice of a stack window: it draws its own button face.
class QFStackElement
{
public:
    virtual ~QFStackElement() = default;

    // Draws into the current graphics context.
    virtual void drawInRect(const QRectF &rect) = 0;
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool selected) = 0;

protected:
    QFStackElement() = default;
    QFStackElement(const QFStackElement &) = default;
    QFStackElement &operator=(const QFStackElement &) = default;
};
