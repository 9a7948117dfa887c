#pragma once

#include "platform/ui/View.h"

#include <QString>

// The bar drawn behind a search field: a left cap, a middle piece stretched
// between the caps and a right cap as wide as the left one, in pictures that
// dim while the window is not the active one; a grey frame line and, while
// the field has the keyboard focus, the focus area in the focus colour.
// KLSearchFieldView and KLBrowserSearchFieldView give the pictures and the
// geometry (y up, from the view's height h).
class KLSearchFieldBackground : public platform::View
{
    Q_OBJECT

public:
    struct Look
    {
        QString left, middle, right;          // in the active window
        QString leftDim, middleDim, rightDim; // otherwise
        qreal barInset;                       // the bar lies at h − barInset
        qreal barHeight;
        qreal frameLineY; // the frame line: the bounds from this y, barHeight less high
        bool frameLineOnlyInActiveWindow;
    };

    bool drawFocusRing() const { return mDrawFocusRing; }
    void shouldDrawFocusRing(bool draw);
    // The focus ring shows while the field has the keyboard focus.
    void followFocusOf(QWidget *field);
    // Where the pieces go, in the view's y-up coordinates.
    QRectF barRect() const;
    QRectF frameLineRect() const;
    QRectF focusRect() const;

    void drawRect(const QRectF &dirtyRect) override;

protected:
    KLSearchFieldBackground(const Look &look, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInActiveWindow() const;

    Look mLook;
    bool mDrawFocusRing = false;
    QWidget *mField = nullptr;
};

// Behind the search fields of panels.
class KLSearchFieldView : public KLSearchFieldBackground
{
    Q_OBJECT

public:
    explicit KLSearchFieldView(QWidget *parent = nullptr);
};

// Behind the thumbnail browser's search field.
class KLBrowserSearchFieldView : public KLSearchFieldBackground
{
    Q_OBJECT

public:
    explicit KLBrowserSearchFieldView(QWidget *parent = nullptr);
};
