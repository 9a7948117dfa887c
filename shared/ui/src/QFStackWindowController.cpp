/*
 * Shows a stack's elements as a fan of buttons in a pop-up window and reports the choice to the
 * delegate. showElements() fills the button view, and popupView() opens or folds the window
 * according to mIsUIExpanded. A tap only folds the fan; the window's resign handler leads to
 * close(), which tells the delegate once per showing. The more button swaps the fan for a
 * scrolling list. These steps share the subview order: a more button is subview 0, and the
 * elements follow in reverse.
 */
#include "shared/ui/QFStackWindowController.h"

#include "platform/ui/ScreenSpace.h"
#include "shared/ui/QFStackButton.h"
#include "shared/ui/QFStackElement.h"
#include "shared/ui/QFStackFanGeometry.h"
#include "shared/ui/QFStackWindowControllerDelegate.h"
#include "shared/ui/StackWindow.h"

#include <QParallelAnimationGroup>
#include <QScrollArea>
#include <QVariantAnimation>

namespace {

constexpr int kAnimationMilliseconds = 300;
constexpr double kListRowHeight = 62.0;
constexpr double kListRowPitch = 40.0;

// One animation group of the stack: its animations run together for 0.3
// seconds, then the completion runs.
class StackAnimation
{
public:
    explicit StackAnimation(QObject *parent) : mGroup(new QParallelAnimationGroup(parent)) {}

    void frame(platform::View *view, const QRectF &to)
    {
        add(view, view->frame(), to, [view](const QVariant &value) { view->setFrame(value.toRectF()); });
    }
    void alpha(platform::View *view, qreal to)
    {
        add(view, view->alphaValue(), to, [view](const QVariant &value) { view->setAlphaValue(value.toReal()); });
    }
    void windowAlpha(QWidget *window, qreal to)
    {
        add(window, window->windowOpacity(), to,
            [window](const QVariant &value) { window->setWindowOpacity(value.toReal()); });
    }
    void start(std::function<void()> completion)
    {
        // Connected before the start, so that a group with nothing to animate, which finishes
        // inside start(), still runs its completion.
        if (completion)
            QObject::connect(mGroup, &QAbstractAnimation::finished, mGroup, std::move(completion));
        mGroup->start(QAbstractAnimation::DeleteWhenStopped);
    }

private:
    template<typename Setter>
    void add(QObject *target, const QVariant &from, const QVariant &to, Setter setter)
    {
        auto *animation = new QVariantAnimation(mGroup);
        animation->setDuration(kAnimationMilliseconds);
        animation->setStartValue(from);
        animation->setEndValue(to);
        // The target is the connection's context: once it is destroyed, its setter, which holds a
        // raw pointer to it, is no longer called.
        QObject::connect(animation, &QVariantAnimation::valueChanged, target, setter);
        mGroup->addAnimation(animation);
    }

    QParallelAnimationGroup *mGroup;
};

} // namespace

QFStackWindowController::QFStackWindowController()
{
    declareAction(QStringLiteral("stackElementTapped:"), [this](QObject *sender) {
        if (auto *button = qobject_cast<QFStackButton *>(sender))
            stackElementTapped(*button);
    });
    declareAction(QStringLiteral("addViewsToScrollView:"), [this](QObject *) { addViewsToScrollView(); });
}

QFStackWindowController::~QFStackWindowController()
{
    // Keeps a window that hides later from calling close() on a destroyed controller.
    if (isWindowLoaded())
        mOutlets.window->setResignHandler({});
    // The more button waits outside the window unless there are more
    // elements than the fan shows.
    if (mOutlets.moreButton && !mOutlets.moreButton->parentWidget())
        delete mOutlets.moreButton.data();
}

const QFStackUIOutlets &QFStackWindowController::outlets()
{
    window();
    return mOutlets;
}

void QFStackWindowController::loadWindow()
{
    setWindow(buildQFStackUI(mOutlets));
}

void QFStackWindowController::windowDidLoad()
{
    mOutlets.window->setResignHandler([this] { close(); });
    mOutlets.moreButton->setTarget(this);
    mOutlets.moreButton->setAction(QStringLiteral("addViewsToScrollView:"));
    // popupView() changes only the position of this frame, so the shift made for the list does not
    // carry over to the next showing.
    mNextFrame = windowFrame();
    mAngle = QFStackFanGeometry::kStartAngle;
    mRadius = QFStackFanGeometry::kRadius;
    mMoreOptionEnable = false;
}

QRectF QFStackWindowController::windowFrame() const
{
    return platform::ScreenSpace::rectFromQt(QRectF(mOutlets.window->geometry()));
}

void QFStackWindowController::setWindowFrame(const QRectF &frame)
{
    mOutlets.window->setGeometry(platform::ScreenSpace::rectToQt(frame).toRect());
}

void QFStackWindowController::showElements(const QList<std::shared_ptr<QFStackElement>> &elements)
{
    window();
    mStackElements = elements;
    mDelegateTold = false;
    platform::View *buttons = mOutlets.annotationsview;
    if (elements.size() > QFStackFanGeometry::kMaxFanElements) {
        buttons->addSubview(mOutlets.moreButton);
        mOutlets.moreButton->setFrame(QFStackFanGeometry::hiddenFrame());
        mOutlets.moreButton->setAlphaValue(0.0);
    }
    // Runs backwards, so element 0 becomes the last subview: three elements are added as 2, 1, 0.
    // Each starts hidden and transparent, where the opening animation picks it up.
    for (qsizetype i = elements.size() - 1; i >= 0; --i) {
        auto *button = new QFStackButton(elements.at(i));
        button->setTarget(this);
        button->setAction(QStringLiteral("stackElementTapped:"));
        buttons->addSubview(button);
        button->setFrame(QFStackFanGeometry::hiddenFrame());
        button->setAlphaValue(0.0);
    }
    mIsUIExpanded = true;
    popupView();
}

void QFStackWindowController::stackElementTapped(QFStackButton &button)
{
    mSelectedStackButton = &button;
    mIsUIExpanded = false;
    popupView();
}

void QFStackWindowController::popupView()
{
    window();
    mNextFrame.moveTopLeft(QPointF(mLocation.x() + 5, mLocation.y()));
    if (mIsUIExpanded) {
        setWindowFrame(mNextFrame);
        popUpWithAnimation();
        // The list folds by fading the whole window, which leaves it at opacity 0 until this line.
        mOutlets.window->setWindowOpacity(1.0);
        mOutlets.window->show();
        mOutlets.window->raise();
    } else {
        popDownWithAnimation([this] { platform::WindowController::close(); });
    }
}

void QFStackWindowController::popUpWithAnimation()
{
    const QList<platform::View *> views = mOutlets.annotationsview->subviews();
    const QList<QFStackFanGeometry::Slot> slots = QFStackFanGeometry::fanSlots(views.size(), mAngle, mRadius);
    // Kept for popDownWithAnimation(), which folds the same range, end excluded: five slots from 0
    // give 0 to 5. Without slots the range is empty and folding moves nothing.
    mMinIndex = slots.isEmpty() ? 0 : (views.size() > QFStackFanGeometry::kMaxFanElements ? 1 : 0);
    mMaxIndex = mMinIndex + slots.size();
    StackAnimation animation(mOutlets.annotationsview);
    for (const QFStackFanGeometry::Slot &slot : slots) {
        platform::View *view = views.at(slot.subviewIndex);
        animation.frame(view, slot.frame);
        animation.alpha(view, 1.0);
    }
    animation.start({});
}

void QFStackWindowController::popDownWithAnimation(std::function<void()> completion)
{
    StackAnimation animation(mOutlets.annotationsview);
    if (!mMoreOptionEnable) {
        const QList<platform::View *> views = mOutlets.annotationsview->subviews();
        for (qint64 slot = mMinIndex; slot < mMaxIndex; ++slot) {
            // The slot numbered kMaxFanElements stands for the more button at subview 0, which a
            // range starting at 1 would otherwise miss.
            const qint64 index = slot == QFStackFanGeometry::kMaxFanElements ? 0 : slot;
            if (index < views.size()) {
                animation.alpha(views.at(index), 0.0);
                animation.frame(views.at(index), QFStackFanGeometry::hiddenFrame());
            }
        }
    } else {
        animation.windowAlpha(mOutlets.window, 0.0);
    }
    animation.start(std::move(completion));
}

void QFStackWindowController::addViewsToScrollView()
{
    // The list is laid out only once the fan has folded, because the folding animation sets the
    // same button frames.
    popDownWithAnimation([this] {
        QRectF frame = windowFrame();
        // Transparent while it is moved and laid out, so that only the finished list fades in. A
        // window 300 wide moves left by 135.
        mOutlets.window->setWindowOpacity(0.0);
        frame.translate(-(frame.width() * 0.5 - 15.0), 0.0);
        setWindowFrame(frame);
        platform::View *buttons = mOutlets.annotationsview;
        buttons->resize(buttons->width(), int(double(mStackElements.size()) * kListRowHeight));
        mOutlets.windowContentView->setBackgroundColor(QColor::fromRgbF(37 / 255.0f, 37 / 255.0f, 37 / 255.0f, 0.95f));
        const QList<platform::View *> views = buttons->subviews();
        for (qsizetype i = 1; i < views.size(); ++i) {
            views.at(i)->setFrame(QFStackFanGeometry::listFrame(i));
            views.at(i)->setAlphaValue(1.0);
        }
        StackAnimation fadeIn(mOutlets.window);
        fadeIn.windowAlpha(mOutlets.window, 1.0);
        fadeIn.start([this] {
            platform::View *list = mOutlets.annotationsview;
            // The more button counts as a subview but has no row, hence the subtracted pitch: 12
            // elements make 13 subviews and a height of 13 * 40 - 40 = 480.
            list->resize(mOutlets.windowScrollView->viewport()->width(),
                         int(kListRowPitch * double(list->subviews().size()) - kListRowPitch));
            mMoreOptionEnable = true;
        });
    });
}

void QFStackWindowController::close()
{
    // Hiding the window runs the resign handler, which calls close() again; the flag is set before
    // popupView() so that a repeated call returns here.
    if (mDelegateTold)
        return;
    mDelegateTold = true;
    mIsUIExpanded = false;
    popupView();
    // Null stands for a window dismissed without a choice.
    if (mDelegate)
        mDelegate->didSelectStackElement(mSelectedStackButton ? mSelectedStackButton->stackElement() : nullptr);
}
