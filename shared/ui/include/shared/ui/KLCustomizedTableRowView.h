#pragma once

#include "platform/ui/View.h"

// A table row view filled by its state: 0 the default colour, 1 dark grey,
// 2 the side bar's colour, 3 cleared to transparent, any other state
// nothing. A row that is the target of a drop keeps the platform's drawing
// and shows no drop feedback of its own.
class KLCustomizedTableRowView : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomizedTableRowView(QWidget *parent = nullptr);

    qint64 state() const { return mState; }
    void setState(qint64 state);
    bool isTargetForDropOperation() const { return mIsDropTarget; }
    void setTargetForDropOperation(bool target);

    void drawRect(const QRectF &dirtyRect) override;

private:
    qint64 mState = 2;
    bool mIsDropTarget = false;
};
