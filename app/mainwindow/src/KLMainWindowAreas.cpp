/*
 * Places the main window's areas by arithmetic on a table of named constants, each of which may be
 * absent. Setting, removing or animating a constant changes the table and calls layoutAreas, which
 * works out the frames again; resizing the window or the container leads there too. The frame
 * functions read the container's size, so layoutAreas sizes the container before it asks for them.
 * Fades run apart from this, through an opacity effect held by the view itself.
 */
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLThumbnailBrowser.h"

#include "shared/values/KLValue.h"

#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultTopBarHeight = 46;
constexpr int kCollapseButtonSize = 22;
constexpr int kCollapseButtonBottom = 4;

QWidget *makeArea(QWidget *parent, const QString &name, const QColor &color)
{
    auto *area = new QWidget(parent);
    area->setObjectName(name);
    // Without this the window colour set on the palette below would not be painted.
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, color);
    area->setPalette(palette);
    return area;
}

QGraphicsOpacityEffect *opacityEffect(const QWidget *view)
{
    return qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
}

// Drops the effect of a fully opaque view once the fade's signal is done.
void clearOpacityWhenOpaque(QWidget *view, QGraphicsOpacityEffect *effect)
{
    if (effect->opacity() < 1)
        return;
    // Queued because setGraphicsEffect deletes the old effect, and this can run inside a signal
    // from an animation that is the effect's child. The tests are repeated when the call runs: by
    // then the effect may be gone or replaced, or another fade may have lowered its opacity.
    QMetaObject::invokeMethod(
        view,
        [view, effect = QPointer<QGraphicsOpacityEffect>(effect)] {
            if (effect && view->graphicsEffect() == effect && effect->opacity() >= 1)
                view->setGraphicsEffect(nullptr);
        },
        Qt::QueuedConnection);
}

int rounded(double value)
{
    return int(std::lround(value));
}

} // namespace

// Lays the areas out whenever the container changes size.
class KLMainWindowAreas::Container : public QWidget
{
public:
    Container(KLMainWindowAreas *areas, QWidget *parent) : QWidget(parent), mAreas(areas) {}

protected:
    void resizeEvent(QResizeEvent *) override { mAreas->layoutAreas(); }

private:
    KLMainWindowAreas *mAreas;
};

KLMainWindowAreas::KLMainWindowAreas(platform::Clock &clock, QWidget *parent) : QWidget(parent), mClock(clock)
{
    setObjectName(QStringLiteral("KLMainWindow"));
    const QColor background = KLValue::appWindowColor();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);

    mTopBarContainer = makeArea(this, QStringLiteral("topBarContainerView"), background);
    mContainer = new Container(this, this);
    mContainer->setObjectName(QStringLiteral("containerView"));
    mContentView = makeArea(mContainer, QStringLiteral("contentView"), background);
    mThumbnailArea = makeArea(mContainer, QStringLiteral("thumbnailPlaceHolderView"), background);
    mLeftSideBar = makeArea(mContainer, QStringLiteral("organizerPlaceHolderView"), KLValue::layoutSidebarBackgroundColor());
    mRightSideBar = makeArea(mContainer, QStringLiteral("rightSideBarView"), KLValue::layoutSidebarBackgroundColor());
    mHorizontalLine = makeArea(mContainer, QStringLiteral("horizontalLine"), KLValue::layoutBorderColor());
    mHorizontalLine->hide();
    mCollapseButton = new QToolButton(mContainer);
    mCollapseButton->setObjectName(QStringLiteral("captureTrayCollapseButton"));
    mCollapseButton->setAutoRaise(true);
    mCollapseButton->hide();

    // Zero and absent differ here: an absent constant makes thumbnailFrame or contentFrame use
    // another rule for that edge. At the start both areas reach the bottom of the container.
    mConstants.fill(0.0);
    mConstants[ThumbnailTop] = 0.0;
    mConstants[ThumbnailHeight].reset();
    mConstants[ContentHeight].reset();
    mConstants[ContentBottomSpace].reset();
    mConstants[TopBarHeight] = kDefaultTopBarHeight;
    // Minus a full bar width puts each side bar just outside its edge. On the right, x is width -
    // kSideBarWidth + kSideBarWidth, which is the container's width; a constant of 0 brings the
    // bar fully in.
    mConstants[SideBarLeading] = -kSideBarWidth;
    mConstants[InfoContainerTrailing] = -kSideBarWidth;
}

void KLMainWindowAreas::after(int milliseconds, std::function<void()> step)
{
    mClock.after(std::chrono::milliseconds(milliseconds), this, std::move(step));
}

void KLMainWindowAreas::setConstant(Constraint constraint, double value)
{
    // A running animation must end first, or its next step would overwrite the value set here.
    stopAnimation(constraint);
    mConstants[constraint] = value;
    layoutAreas();
}

void KLMainWindowAreas::removeConstraint(Constraint constraint)
{
    stopAnimation(constraint);
    mConstants[constraint].reset();
    layoutAreas();
}

void KLMainWindowAreas::animateConstant(Constraint constraint, double value, int milliseconds,
                                        std::function<void()> done)
{
    // With no duration, no present value to start from, or the target already reached, the change
    // is made at once and done runs before this returns.
    if (milliseconds <= 0 || !mConstants[constraint] || *mConstants[constraint] == value) {
        setConstant(constraint, value);
        if (done)
            done();
        return;
    }
    stopAnimation(constraint);
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(*mConstants[constraint]);
    animation->setEndValue(value);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, constraint](const QVariant &current) {
        mConstants[constraint] = current.toDouble();
        layoutAreas();
    });
    // Reached only when the animation runs to its end. One cut short by stopAnimation is
    // disconnected first, so its done is not called.
    connect(animation, &QVariantAnimation::finished, this, [this, constraint, value, done] {
        mConstants[constraint] = value;
        layoutAreas();
        if (done)
            done();
    });
    mAnimations[constraint] = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool KLMainWindowAreas::isAnimating() const
{
    // A finished animation deletes itself later, from the event loop, and its entry empties then.
    // Inside a done callback this can therefore still return true for the constant that has just
    // arrived.
    return std::any_of(mAnimations.begin(), mAnimations.end(), [](const auto &animation) { return !animation.isNull(); });
}

void KLMainWindowAreas::fadeView(QWidget *view, double opacity, int milliseconds)
{
    if (!view)
        return;
    QGraphicsOpacityEffect *effect = opacityEffect(view);
    if (!effect) {
        // A view without an effect is already opaque, so a fade to 1 has nothing to do.
        if (opacity >= 1)
            return;
        effect = new QGraphicsOpacityEffect(view);
        // A new QGraphicsOpacityEffect does not start at 1, so without this the view would jump
        // before the fade.
        effect->setOpacity(1);
        view->setGraphicsEffect(effect);
    }
    // Ends a fade still running on this effect, so that two animations never drive the same
    // opacity. Deleting null does nothing.
    delete effect->findChild<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    if (milliseconds <= 0 || effect->opacity() == opacity) {
        effect->setOpacity(opacity);
        clearOpacityWhenOpaque(view, effect);
        return;
    }
    // No start value is given, so the fade starts from the current opacity, such as 0.4 when an
    // earlier fade was cut short.
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setEndValue(opacity);
    animation->setDuration(milliseconds);
    QObject::connect(animation, &QPropertyAnimation::finished, view,
                     [view, effect] { clearOpacityWhenOpaque(view, effect); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

double KLMainWindowAreas::opacity(const QWidget *view)
{
    const QGraphicsOpacityEffect *effect = view ? opacityEffect(view) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

void KLMainWindowAreas::stopAnimation(Constraint constraint)
{
    if (QVariantAnimation *animation = mAnimations[constraint]) {
        mAnimations[constraint] = nullptr;
        // Disconnected before the stop, so the finished handler cannot set the old end value or
        // call done. The animation then deletes itself, as it was started with DeleteWhenStopped.
        animation->disconnect(this);
        animation->stop();
    }
}

void KLMainWindowAreas::setCaptureContentView(QWidget *view)
{
    mCaptureContentView = view;
    if (view) {
        // setParent hides a widget, hence the show that follows. Passing null only lets go of the
        // view: its parent and visibility stay as they are.
        view->setParent(mContainer);
        view->show();
    }
    layoutAreas();
}

void KLMainWindowAreas::setLayoutAreasHidden(bool hidden)
{
    for (QWidget *area : { mLeftSideBar, mContentView, mThumbnailArea, mRightSideBar })
        area->setHidden(hidden);
}

QRect KLMainWindowAreas::leftSideBarFrame() const
{
    return QRect(rounded(mConstants[SideBarLeading].value_or(0)), 0, rounded(kSideBarWidth), mContainer->height());
}

QRect KLMainWindowAreas::rightSideBarFrame() const
{
    const double x = mContainer->width() - kSideBarWidth - mConstants[InfoContainerTrailing].value_or(0);
    return QRect(rounded(x), 0, rounded(kSideBarWidth), mContainer->height());
}

QRect KLMainWindowAreas::thumbnailFrame() const
{
    const double height = mContainer->height();
    const double left = mConstants[BrowserLeading].value_or(0);
    const double right = mContainer->width() - mConstants[BrowserTrailing].value_or(0);
    const double bottom = height - mConstants[ThumbnailBottom].value_or(0);
    // ThumbnailTop wins over ThumbnailHeight; with neither the top is 0. In a container 600 high,
    // with ThumbnailHeight 150 and no top, a ThumbnailBottom of 0 gives a top of 450, and -100
    // slides the whole area down to 550.
    double top = 0;
    if (mConstants[ThumbnailTop])
        top = *mConstants[ThumbnailTop];
    else if (mConstants[ThumbnailHeight])
        top = bottom - *mConstants[ThumbnailHeight];
    return QRect(rounded(left), rounded(top), rounded(right - left), rounded(bottom - top));
}

QRect KLMainWindowAreas::contentFrame() const
{
    const double left = mConstants[ContentLeading].value_or(0);
    const double right = mContainer->width() - mConstants[ContentTrailing].value_or(0);
    // The bottom edge comes from ContentBottomSpace, measured up from the top of the thumbnails,
    // else from ContentHeight, else from the container. With thumbnails starting at 450 and a
    // space of 10 it is 440; a negative result becomes 0.
    double bottom = mContainer->height();
    if (mConstants[ContentBottomSpace])
        bottom = thumbnailFrame().top() - *mConstants[ContentBottomSpace];
    else if (mConstants[ContentHeight])
        bottom = *mConstants[ContentHeight];
    return QRect(rounded(left), 0, rounded(right - left), rounded(std::max(0.0, bottom)));
}

void KLMainWindowAreas::layoutAreas()
{
    const double topBarTop = mConstants[TopBarContainerTop].value_or(0);
    const double topBarHeight = mConstants[TopBarHeight].value_or(kDefaultTopBarHeight);
    mTopBarContainer->setGeometry(0, rounded(topBarTop), width(), rounded(topBarHeight));
    // A TopBarContainerTop of -46 with a height of 46 gives 0 here, so the container takes the
    // whole window.
    const int containerTop = rounded(topBarTop + topBarHeight);
    // On a visible window a new size sends the container a resize event, which calls layoutAreas
    // from inside this call. That inner run sets the same size, so it goes no deeper.
    mContainer->setGeometry(0, containerTop, width(), std::max(0, height() - containerTop));

    mContentView->setGeometry(contentFrame());
    const QRect thumbnails = thumbnailFrame();
    mThumbnailArea->setGeometry(thumbnails);
    mLeftSideBar->setGeometry(leftSideBarFrame());
    mRightSideBar->setGeometry(rightSideBarFrame());
    mHorizontalLine->setGeometry(thumbnails.left(), thumbnails.top() - 1, thumbnails.width(), 1);
    // At the trailing end of the tray's top bar, in the room the browser
    // leaves for it there.
    const int buttonLeft = thumbnails.right() + 1 - KLThumbnailBrowser::kTrayButtonSpace
        + (KLThumbnailBrowser::kTrayButtonSpace - kCollapseButtonSize) / 2;
    // The 1 added in buttonLeft makes up for QRect::right() being left + width - 1. The button
    // ends up centred in the kTrayButtonSpace at the right end.
    mCollapseButton->setGeometry(buttonLeft, thumbnails.top() + kCollapseButtonBottom, kCollapseButtonSize,
                                 kCollapseButtonSize);
    // The tray above the working area; the side bars above both.
    mContentView->lower();
    mThumbnailArea->raise();
    mLeftSideBar->raise();
    mRightSideBar->raise();
    mHorizontalLine->raise();
    mCollapseButton->raise();
    if (mCaptureContentView) {
        // Raised after all the others, so it covers the side bars and the collapse button as well.
        mCaptureContentView->setGeometry(mContainer->rect());
        mCaptureContentView->raise();
    }
}

void KLMainWindowAreas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutAreas();
}
