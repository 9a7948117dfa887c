#pragma once

#include "platform/ui/Button.h"

#include <memory>

class QFStackElement;

// A round button of a stack window; its face is what its element draws.
class QFStackButton : public platform::Button
{
    Q_OBJECT
public:
    explicit QFStackButton(std::shared_ptr<QFStackElement> element, QWidget *parent = nullptr);

    const std::shared_ptr<QFStackElement> &stackElement() const { return mStackElement; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    std::shared_ptr<QFStackElement> mStackElement;
};
