#pragma once

#include "platform/ui/View.h"

namespace platform {

// A row of a column of a browser: a title, and an arrow when the row leads
// on to another column (it is no leaf).
class BrowserCell : public View
{
    Q_OBJECT
public:
    explicit BrowserCell(const QString &title = QString(), QWidget *parent = nullptr);

    QString title() const { return mTitle; }
    void setTitle(const QString &title);
    bool isLeaf() const { return mIsLeaf; }
    void setLeaf(bool leaf);

    bool isFlipped() const override { return true; }
    void drawRect(const QRectF &dirtyRect) override;

private:
    QString mTitle;
    bool mIsLeaf = false;
};

} // namespace platform
