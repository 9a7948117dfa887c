#pragma once

#include "platform/ui/View.h"

#include <QAbstractButton>
#include <QPointer>

// A table cell view filled by its state: 0 the default colour, 1 dark grey,
// 2 and 3 cleared to transparent, any other state nothing at all.
class KLCustomizedTableCellView : public platform::View
{
    Q_OBJECT
public:
    using View::View;

    qint64 state() const { return mState; }
    void setState(qint64 state);
    QAbstractButton *button() const { return mButton; }
    // Not owned.
    void setButton(QAbstractButton *button) { mButton = button; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    qint64 mState = 0;
    QPointer<QAbstractButton> mButton;
};
