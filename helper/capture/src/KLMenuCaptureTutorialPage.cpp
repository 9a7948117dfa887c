/*
 * Builds the one page view that the tutorial reuses: a centred column of title, underline,
 * picture, text and button. The constructor creates the parts as children of the page, sets their
 * looks and lays them out once for the given size. After that the tutorial changes just the
 * picture and the text, and a click on the button reaches the close action through the page's
 * declared action.
 */
#include "helper/capture/KLMenuCaptureTutorialPage.h"

#include "helper/capture/KLMenuCaptureTutorialController.h"

#include "shared/ui/KLDrawCustomButton.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

constexpr qreal kColumnWidth = 560.0;
constexpr qreal kTitleHeight = 36.0;
constexpr qreal kTitleBottom = 24.0;
constexpr qreal kImageHeight = 300.0;
constexpr qreal kTextHeight = 48.0;
constexpr qreal kGap = 24.0;
constexpr QSizeF kButtonSize { 140.0, 36.0 };
const QColor kButtonBorder = QColor::fromRgbF(0.09019607843137255, 0.7568627450980392, 0.9764705882352941, 1.0);

platform::Label *whiteLabel(QWidget *parent, qreal fontSize)
{
    auto *label = new platform::Label(parent);
    label->setTextColor(Qt::white);
    label->setAlignment(platform::TextAlignment::Center);
    QFont font = label->font();
    font.setPointSizeF(fontSize);
    label->setFont(font);
    return label;
}

} // namespace

KLMenuCaptureTutorialPage::KLMenuCaptureTutorialPage(const QSizeF &size, std::function<void()> closeAction)
    : mImageView(new platform::ImageView(this)), mTitleField(whiteLabel(this, 24)), mMenuTutorialText(whiteLabel(this, 16)), mTitleUnderline(new KLSeperatorView({}, this)), mGotItButton(new KLDrawCustomButton({}, this))
{
    setSeperatorColor(KLMenuCaptureTutorialController::kDarkeningColor);
    mTitleUnderline->setSeperatorColor(Qt::white);
    mTitleField->setStringValue(
        platform::Bundle::mainBundle().localizedString(QStringLiteral("Menu Capture"), QString(), QStringLiteral("Capture")));
    mGotItButton->setShowBorder(true);
    mGotItButton->setBgColor(QColor::fromRgbF(0.2, 0.2, 0.2, 1.0));
    mGotItButton->setCornerRadius(0);
    mGotItButton->setStrokeWidth(2);
    mGotItButton->setBorderColor(kButtonBorder);
    mGotItButton->setAlignment(platform::TextAlignment::Center);
    platform::TextAttributes title;
    title.foregroundColor = QColor(Qt::white);
    mGotItButton->setAttributedTitle(platform::AttributedString(
        platform::Bundle::mainBundle().localizedString(QStringLiteral("Got it"), QString(), QStringLiteral("Capture")),
        title));
    mGotItButton->setAction(QStringLiteral("closeMenuTutorial:"));
    mGotItButton->setTarget(this);
    // The name must match the one set on the button, as it links the button to the page's action.
    // closeAction is called without a check, so the caller must pass a non-empty one.
    declareAction(QStringLiteral("closeMenuTutorial:"), [closeAction = std::move(closeAction)](QObject *) { closeAction(); });
    setFrame({ QPointF(), size });
    layoutColumn(size);
}

void KLMenuCaptureTutorialPage::setTutorialText(const QString &text)
{
    mMenuTutorialText->setStringValue(text);
}

// From the top: title, its line, the picture, the text and the button, the
// whole column in the middle of the display (y up).
void KLMenuCaptureTutorialPage::layoutColumn(const QSizeF &size)
{
    // The parts add up to 36 + 24 + 300 + 24 + 48 + 24 + 36 = 492.
    const qreal column = kTitleHeight + kTitleBottom + kImageHeight + kGap + kTextHeight + kGap + kButtonSize.height();
    const qreal left = std::floor((size.width() - kColumnWidth) / 2);
    // With y up, the column starts below the upper margin: on a display 1080 high the margin is
    // 294 and top is 786. The title's lower edge is then 750, the picture's 426, the text's 354
    // and the button's 294, which equals the margin above.
    qreal top = size.height() - std::floor((size.height() - column) / 2);
    top -= kTitleHeight;
    mTitleField->setFrame({ left, top, kColumnWidth, kTitleHeight });
    // The line lies halfway down the gap under the title and is half as wide as the column: on a
    // display of 1920 by 1080 it starts at x 820, is 280 long and sits at y 738.
    mTitleUnderline->setFrame({ left + kColumnWidth / 4, top - kTitleBottom / 2, kColumnWidth / 2, 1 });
    top -= kTitleBottom + kImageHeight;
    mImageView->setFrame({ left, top, kColumnWidth, kImageHeight });
    top -= kGap + kTextHeight;
    mMenuTutorialText->setFrame({ left, top, kColumnWidth, kTextHeight });
    top -= kGap + kButtonSize.height();
    mGotItButton->setFrame({ QPointF(left + (kColumnWidth - kButtonSize.width()) / 2, top), kButtonSize });
}
