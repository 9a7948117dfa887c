/*
 * Builds a fixed-size alert window with an icon, a title, a description and two rows of buttons,
 * and runs it modally. The constructor asks for the window first, because the setters write
 * straight into its views. The caller then fills in the texts and buttons and calls runModal().
 * All buttons share one action, which stops the run with the tag of the button clicked, so the
 * tags given out in layOutRow() identify the choice.
 */
#include "shared/ui/KLAlertWindowController.h"

#include "shared/ui/KLImageView.h"
#include "shared/ui/KLModalRun.h"
#include "shared/ui/KLStrokeButton.h"
#include "shared/ui/KLVibrantColorView.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

#include <cmath>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::LayoutRelation;

namespace {

constexpr QSize kWindowSize(460, 190);
constexpr qreal kRowHeight = 46;
constexpr qreal kSpacing = 12;

void setFixed(platform::View *view, LayoutAttribute attribute, qreal value)
{
    view->addConstraint(LayoutConstraint::make(view, attribute, LayoutRelation::Equal, value));
}

} // namespace

KLAlertWindowController::KLAlertWindowController()
{
    // The buttons name their action by this string, so it must match the one set in layOutRow().
    declareAction(QStringLiteral("buttonClickHandler:"), [this](QObject *sender) { buttonClickHandler(sender); });
    window();
}

KLAlertWindowController::~KLAlertWindowController() = default;

QFont KLAlertWindowController::buttonFont()
{
    return platform::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 14);
}

platform::TextAttributes KLAlertWindowController::defaultTextButtonAttributes()
{
    platform::TextAttributes attributes;
    attributes.font = buttonFont();
    attributes.foregroundColor = QColor(Qt::white);
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Center;
    attributes.paragraphStyle = style;
    return attributes;
}

// Leaves 10 points on either side of the title, but at least 100 in all: a title 70 wide gives
// 100, one 95 wide gives 115.
qreal KLAlertWindowController::textButtonWidth(qreal titleWidth)
{
    return std::max(100.0, titleWidth + 20);
}

void KLAlertWindowController::loadWindow()
{
    // CustomizeWindowHint drops the default title bar controls and WindowTitleHint brings back the
    // bar alone, so there is no close button.
    auto *window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowTitle(QString());
    window->setFixedSize(kWindowSize);
    mContainerView = new KLVibrantColorView(QRectF(QPointF(0, 0), QSizeF(kWindowSize)), window);
    mContainerView->setBackgroundColor(QColor(22, 23, 25));

    // Frames are in y-up coordinates. The icon and the title both end at 166, 24 below the top of
    // the 190 high window, and the text column ends at 436, 24 from the right edge. The
    // description spans 70 to 136, clear of the button rows, which end at 58.
    mAlertIconView = new KLImageView(QRectF(24, 102, 64, 64), mContainerView);
    mTitleField = new platform::Label(mContainerView);
    mTitleField->setFrame(QRectF(108, 140, 328, 26));
    mTitleField->setTextColor(QColor(Qt::white));
    mDescriptionField = new platform::Label(mContainerView);
    mDescriptionField->setFrame(QRectF(108, 70, 328, 66));
    mDescriptionField->setTextColor(QColor::fromRgbF(1, 1, 1, 0.7f));

    mDefaultButtonContainerView = new platform::View(mContainerView);
    mAlternateButtonContainerView = new platform::View(mContainerView);
    mDefaultButtonContainerView->setFrame(QRectF(kWindowSize.width() - kSpacing, 12, 0, kRowHeight));
    mAlternateButtonContainerView->setFrame(QRectF(kSpacing, 12, 0, kRowHeight));
    // The default row ends the spacing from the right edge, the alternate row
    // starts as far from the left one.
    mTrailing = LayoutConstraint::make(mContainerView, LayoutAttribute::Trailing, LayoutRelation::Equal,
                                       mDefaultButtonContainerView, LayoutAttribute::Trailing, 1.0, kSpacing);
    mContainerView->addConstraint(mTrailing);
    mContainerView->addConstraint(LayoutConstraint::make(mAlternateButtonContainerView, LayoutAttribute::Leading,
                                                         LayoutRelation::Equal, mContainerView,
                                                         LayoutAttribute::Leading, 1.0, 0.0));
    for (platform::View *row : { mDefaultButtonContainerView.data(), mAlternateButtonContainerView.data() }) {
        // The constraint counts downwards, hence -12 for a row that lies 12 above the bottom edge,
        // the same place as its frame's y of 12.
        mContainerView->addConstraint(LayoutConstraint::make(row, LayoutAttribute::Bottom, LayoutRelation::Equal,
                                                             mContainerView, LayoutAttribute::Bottom, 1.0, -12));
        setFixed(row, LayoutAttribute::Height, kRowHeight);
    }
    // Both rows start with no width. The two width constraints are kept as members so that
    // layOutRow() can set them once the buttons have been measured.
    mDefaultButtonContainerWidth = LayoutConstraint::make(mDefaultButtonContainerView, LayoutAttribute::Width,
                                                          LayoutRelation::Equal, 0.0);
    mAlternateButtonContainerWidth = LayoutConstraint::make(mAlternateButtonContainerView, LayoutAttribute::Width,
                                                            LayoutRelation::Equal, 0.0);
    mDefaultButtonContainerView->addConstraint(mDefaultButtonContainerWidth);
    mAlternateButtonContainerView->addConstraint(mAlternateButtonContainerWidth);
    setWindow(window);
}

void KLAlertWindowController::windowDidLoad()
{
    window()->setWindowTitle(QString());
    // Settles the rows' frames before any buttons come, since layOutRow() reads the row height to
    // centre them.
    mContainerView->layoutSubtreeIfNeeded();
}

platform::View *KLAlertWindowController::defaultButtonContainerView() const
{
    return mDefaultButtonContainerView;
}

platform::View *KLAlertWindowController::alternateButtonContainerView() const
{
    return mAlternateButtonContainerView;
}

void KLAlertWindowController::setAlertIconImage(const platform::Image &image)
{
    mAlertIconView->setImage(image);
}

void KLAlertWindowController::setAlertTitle(const QString &title)
{
    platform::TextAttributes attributes;
    attributes.font = platform::fontWithName(QStringLiteral("Helvetica Neue"), 16);
    // The colour is read when the title is set, so a title colour chosen later shows only after
    // the title is set again. Without a valid one the field's white is used.
    attributes.foregroundColor = mTitleColor.isValid() ? mTitleColor : mTitleField->textColor();
    mTitleField->setAttributedStringValue(platform::AttributedString(title, attributes));
}

void KLAlertWindowController::setAlertDescription(const QString &description)
{
    mDescriptionField->setStringValue(description);
}

void KLAlertWindowController::setAlertDefaultButtons(const QVariantList &defaultButtons,
                                                     const QVariantList &alternateButtons)
{
    layOutRow(defaultButtons, mDefaultButtonContainerView, mDefaultButtonContainerWidth, 0);
    // Tags run on from the default row: with two default buttons and one alternate, the defaults
    // get 0 and 1 and the alternate gets 2.
    layOutRow(alternateButtons, mAlternateButtonContainerView, mAlternateButtonContainerWidth, defaultButtons.size());
    mContainerView->layoutSubtreeIfNeeded();
}

platform::Button *KLAlertWindowController::makeButton(const QVariant &item, platform::View *container, qreal x,
                                                      qreal y)
{
    // An item that converts to an image becomes a borderless picture button; anything else is
    // shown as text in a stroke button. The x given here is provisional, as layOutRow() places the
    // button again once the row's width is known.
    if (item.canConvert<platform::Image>()) {
        auto *button = new platform::Button(container);
        button->setBordered(false);
        button->setImage(item.value<platform::Image>());
        button->setImagePosition(platform::Button::ImagePosition::ImageOnly);
        button->setFrame(QRectF(x, y, 0, kButtonHeight));
        button->sizeToFit();
        // sizeToFit() is wanted for the width alone, so the common button height is put back.
        button->setFrame(QRectF(x, y, button->frame().width(), kButtonHeight));
        return button;
    }
    const platform::AttributedString title(item.toString(), defaultTextButtonAttributes());
    const qreal width = textButtonWidth(platform::TextLayout::size(title).width());
    auto *button = new KLStrokeButton(QRectF(x, y, width, kButtonHeight), container);
    button->setAttributedTitle(title);
    button->setFillColor(QColor(60, 60, 65));
    button->setHoverColor(QColor(0, 108, 216));
    button->setUseFillButton(true);
    button->setButtonRadius(15);
    return button;
}

void KLAlertWindowController::layOutRow(const QVariantList &items, platform::View *container,
                                        const platform::LayoutConstraintPtr &width, qint64 firstTag)
{
    // The gap between buttons is the constant of the trailing constraint, 12, so changing that
    // constraint also changes the spacing inside both rows.
    const qreal spacing = std::trunc(mTrailing->constant());
    const qreal y = container ? (container->frame().height() - kButtonHeight) / 2 : -kButtonHeight / 2;
    qreal x = spacing;
    QList<platform::Button *> row;
    for (const QVariant &item : items) {
        platform::Button *button = makeButton(item, container, x, y);
        button->setTarget(this);
        button->setAction(QStringLiteral("buttonClickHandler:"));
        button->setTag(firstTag + row.size());
        row.append(button);
        // The first pass only measures. Two buttons 100 wide move x from 12 to 124 and then to
        // 236, which becomes the row's width, with a gap before, between and after the buttons. An
        // empty row ends up 12 wide.
        x = std::trunc(std::trunc(x + button->frame().width()) + spacing);
    }
    width->setConstant(x);
    container->superview()->layoutSubtreeIfNeeded();

    // Right to left: the first item rightmost, each next one the spacing to
    // the left of the one before.
    qreal right = width->constant();
    platform::View *neighbour = container;
    for (platform::Button *button : row) {
        const qreal buttonWidth = button->frame().width();
        // With the row 236 wide, the first button lands at 236 - 12 - 100 = 124 and the second at
        // 124 - 12 - 100 = 12.
        right = right - spacing - buttonWidth;
        button->setFrame(QRectF(right, y, buttonWidth, kButtonHeight));
        centerVertically(button, container);
        // The first button hangs on the row's trailing edge, each later one on the leading edge of
        // the button before it. These constraints repeat the frames just set, so a later layout
        // pass keeps the same places.
        const LayoutAttribute neighbourEdge = neighbour == container ? LayoutAttribute::Trailing : LayoutAttribute::Leading;
        container->addConstraint(LayoutConstraint::make(button, LayoutAttribute::Trailing, LayoutRelation::Equal,
                                                        neighbour, neighbourEdge, 1.0, -spacing));
        setFixed(button, LayoutAttribute::Width, buttonWidth);
        setFixed(button, LayoutAttribute::Height, kButtonHeight);
        neighbour = button;
    }
    mButtons.append(row);
}

void KLAlertWindowController::centerVertically(platform::View *item, platform::View *view)
{
    view->addConstraint(LayoutConstraint::make(view, LayoutAttribute::CenterY, LayoutRelation::Equal, item,
                                               LayoutAttribute::CenterY, 1.0, 0.0));
}

qint64 KLAlertWindowController::runModal()
{
    // Each call makes a new run for the window; until the first one, a button click has nothing to
    // stop and is ignored.
    mRun = std::make_unique<KLModalRun>(*window());
    return mRun->run();
}

void KLAlertWindowController::buttonClickHandler(QObject *sender)
{
    auto *control = qobject_cast<platform::Control *>(sender);
    if (mRun && control)
        mRun->stop(control->tag());
}
