#pragma once

#include "platform/ui/WindowController.h"
#include "shared/ui/QFStackButton.h"
#include "shared/ui/QFStackUI.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

class QFStackElement;
class QFStackWindowControllerDelegate;

// Offers a few choices as round buttons that fan out upwards along a wide arc
// from a point on the screen and fold away again when one is chosen or the
// user clicks elsewhere. With more than six choices the fan shows the last
// five and a "more" button, which turns the fan into a dark scrolling list
// of them all.
//
// The caller makes a controller for one opening, sets the delegate and the
// location, calls showElements() and close() when it wants the stack gone;
// the delegate hears once, when the stack closes, which element was tapped.
class QFStackWindowController : public platform::WindowController
{
public:
    QFStackWindowController();
    ~QFStackWindowController() override;

    QFStackWindowControllerDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(QFStackWindowControllerDelegate *delegate) { mDelegate = delegate; }
    // Where the stack unfolds from, in screen coordinates.
    QPointF location() const { return mLocation; }
    void setLocation(const QPointF &location) { mLocation = location; }
    const QList<std::shared_ptr<QFStackElement>> &stackElements() const { return mStackElements; }
    QFStackButton *selectedStackButton() const { return mSelectedStackButton; }
    bool isUIExpanded() const { return mIsUIExpanded; }
    // Whether the list of every element shows instead of the fan.
    bool isListMode() const { return mMoreOptionEnable; }
    const QFStackUIOutlets &outlets();

    void showElements(const QList<std::shared_ptr<QFStackElement>> &elements);
    void stackElementTapped(QFStackButton &button);
    // Places the window and opens or folds the stack as isUIExpanded() says.
    void popupView();
    // The more button: shows every element in the list.
    void addViewsToScrollView();
    // Folds the stack and tells the delegate the tapped element, or none.
    void close();

protected:
    void loadWindow() override;
    void windowDidLoad() override;

private:
    void popUpWithAnimation();
    void popDownWithAnimation(std::function<void()> completion);
    QRectF windowFrame() const;
    void setWindowFrame(const QRectF &frame);

    QFStackWindowControllerDelegate *mDelegate = nullptr;
    QPointF mLocation;
    QList<std::shared_ptr<QFStackElement>> mStackElements;
    QPointer<QFStackButton> mSelectedStackButton;
    bool mIsUIExpanded = false;
    bool mDelegateTold = false;
    QFStackUIOutlets mOutlets;
    double mAngle = 0.0;
    double mRadius = 0.0;
    QRectF mNextFrame;
    bool mMoreOptionEnable = false;
    qint64 mMinIndex = 0;
    qint64 mMaxIndex = 0;
};
