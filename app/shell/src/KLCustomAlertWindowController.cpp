#include "app/shell/KLCustomAlertWindowController.h"

#include "app/ui/KLCheckBox.h"
#include "app/ui/KLHorizontalOnePixelLine.h"
#include "app/ui/KLTextButton.h"
#include "shared/ui/KLFillDrawing.h"
#include "shared/ui/KLImageView.h"
#include "shared/ui/KLModalRun.h"

#include "platform/graphics/FontNames.h"
#include "platform/ui/Label.h"

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::LayoutRelation;

namespace {

constexpr int kAlertWidth = 420;
constexpr int kAlertHeight = 230;
constexpr qreal kStripHeight = 46;

// The window's background: a dark page.
class VisualsView final : public platform::View
{
public:
    using View::View;
    void drawRect(const QRectF &) override { KLFillDrawing::fillRect(bounds(), QColor(38, 38, 41)); }
};

platform::TextAttributes buttonAttributes(const QColor &color)
{
    platform::TextAttributes attributes;
    attributes.font = platform::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 18);
    attributes.foregroundColor = color;
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Center;
    attributes.paragraphStyle = style;
    return attributes;
}

} // namespace

KLCustomAlertWindowController::KLCustomAlertWindowController()
{
    declareAction(QStringLiteral("buttonClickHandler:"), [this](QObject *sender) { buttonClickHandler(sender); });
    declareAction(QStringLiteral("sv_suppressButtonStateChanged:"), [this](QObject *) { suppressButtonStateChanged(); });
    window();
    const QColor lineColor = QColor::fromRgbF(1, 1, 1, 0.3f);
    mHorizontalLine->setLineColor(lineColor);
    mVerticalLine1->setLineColor(lineColor);
    mVerticalLine2->setLineColor(lineColor);
    applyButtonAttributes();
}

KLCustomAlertWindowController::~KLCustomAlertWindowController()
{
    // The check box belongs to no window until it is shown.
    if (mSuppressCheckboxButton && !mSuppressCheckboxButton->parentWidget())
        delete mSuppressCheckboxButton;
}

void KLCustomAlertWindowController::loadWindow()
{
    // The interface "KLCustomAlertWindow".
    auto *window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowTitle(QString());
    window->setFixedSize(kAlertWidth, kAlertHeight);
    mVisualsView = new VisualsView(window);
    mVisualsView->setGeometry(0, 0, kAlertWidth, kAlertHeight);
    mAlertIconView = new KLImageView(QRectF(24, kAlertHeight - 88, 64, 64), mVisualsView);
    mTitleField = new platform::Label(mVisualsView);
    mTitleField->setFrame(QRectF(108, kAlertHeight - 50, kAlertWidth - 132, 26));
    mTitleField->setTextColor(QColor(Qt::white));
    QFont titleFont = mTitleField->font();
    titleFont.setPointSizeF(15);
    titleFont.setBold(true);
    mTitleField->setFont(titleFont);
    mDescriptionField = new platform::Label(mVisualsView);
    mDescriptionField->setFrame(QRectF(108, kAlertHeight - 102, kAlertWidth - 132, 48));
    mDescriptionField->setTextColor(QColor::fromRgbF(1, 1, 1, 0.7f));
    mHorizontalLine = new KLHorizontalOnePixelLine(QRectF(0, kStripHeight, kAlertWidth, 1), mVisualsView);
    mVerticalLine1 = new KLVerticalOnePixelLine(QRectF(0, 0, 1, kStripHeight), mVisualsView);
    mVerticalLine2 = new KLVerticalOnePixelLine(QRectF(0, 0, 1, kStripHeight), mVisualsView);
    for (QPointer<KLTextButton> &button : mButtons) {
        button = new KLTextButton(QRectF(0, 0, kAlertWidth, kStripHeight), mVisualsView);
        button->setBordered(false);
        button->setTarget(this);
        button->setAction(QStringLiteral("buttonClickHandler:"));
    }
    mSuppressCheckboxButton = new KLCheckBox(QRectF(0, 0, 240, 18));
    mSuppressCheckboxButton->setTarget(this);
    mSuppressCheckboxButton->setAction(QStringLiteral("sv_suppressButtonStateChanged:"));
    setWindow(window);
}

void KLCustomAlertWindowController::setAlertIconImage(const platform::Image &image)
{
    mAlertIconView->setImage(image);
}

QString KLCustomAlertWindowController::alertTitle() const
{
    return mTitleField->stringValue();
}

void KLCustomAlertWindowController::setAlertTitle(const QString &title)
{
    mTitleField->setStringValue(title);
}

QString KLCustomAlertWindowController::alertDescription() const
{
    return mDescriptionField->stringValue();
}

void KLCustomAlertWindowController::setAlertDescription(const QString &description)
{
    mDescriptionField->setStringValue(description);
}

KLVerticalOnePixelLine *KLCustomAlertWindowController::verticalLine(int number) const
{
    return number == 1 ? mVerticalLine1.data() : number == 2 ? mVerticalLine2.data()
                                                             : nullptr;
}

void KLCustomAlertWindowController::applyButtonAttributes()
{
    mButtonsArray.clear();
    for (const QPointer<KLTextButton> &button : mButtons)
        if (button)
            mButtonsArray.append(button);
    const platform::TextAttributes title = buttonAttributes(QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.8f));
    const platform::TextAttributes alternate = buttonAttributes(QColor(53, 158, 184));
    for (KLTextButton *button : std::as_const(mButtonsArray)) {
        const QString text = button->title();
        const QString hover = button->alternateTitle().isEmpty() ? text : button->alternateTitle();
        button->setAttributedTitle(platform::AttributedString(text, title));
        button->setAttributedAlternateTitle(platform::AttributedString(hover, alternate));
    }
}

void KLCustomAlertWindowController::setAlertButtonTitles(const QStringList &titles)
{
    for (KLTextButton *button : std::as_const(mButtonsArray))
        button->hide();
    mVerticalLine1->hide();
    mVerticalLine2->hide();
    for (qsizetype i = 0; i < titles.size() && i < mButtonsArray.size(); ++i) {
        mButtonsArray[i]->setTitle(titles[i]);
        mButtonsArray[i]->setAlternateTitle(titles[i]);
        mButtonsArray[i]->show();
        if (i == 1)
            mVerticalLine1->show();
        if (i == 3)
            mVerticalLine2->show();
    }
    applyButtonAttributes();
    layOutButtons();
}

void KLCustomAlertWindowController::layOutButtons()
{
    // The places share the bottom strip; the lines stand between places 1
    // and 2, and 3 and 4.
    QList<KLTextButton *> shown;
    for (KLTextButton *button : std::as_const(mButtonsArray))
        if (!button->isHidden())
            shown.append(button);
    if (shown.isEmpty())
        return;
    const qreal width = qreal(kAlertWidth) / shown.size();
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown[i]->setFrame(QRectF(i * width, 0, width, kStripHeight));
    mVerticalLine1->setFrame(QRectF(width - 1, 0, 1, kStripHeight));
    mVerticalLine2->setFrame(QRectF(3 * width - 1, 0, 1, kStripHeight));
}

qint64 KLCustomAlertWindowController::runModal()
{
    mRun = std::make_unique<KLModalRun>(*window());
    return mRun->run();
}

void KLCustomAlertWindowController::buttonClickHandler(QObject *sender)
{
    const qsizetype index = mButtonsArray.indexOf(qobject_cast<KLTextButton *>(sender));
    if (mRun && index >= 0)
        mRun->stop(index);
}

void KLCustomAlertWindowController::showSuppressButtonWithTitle(const QString &title, int defaultState)
{
    if (mSuppressCheckboxButton->parentWidget())
        return;
    setAccessoryView(mSuppressCheckboxButton);
    platform::TextAttributes attributes;
    attributes.font = mSuppressCheckboxButton->font();
    attributes.foregroundColor = QColor::fromRgbF(1, 1, 1, 0.4f);
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Left;
    attributes.paragraphStyle = style;
    mSuppressCheckboxButton->setAttributedTitle(platform::AttributedString(title, attributes));
    mSuppressCheckboxButton->setState(defaultState);
    mSuppressCheckboxButton->refresh();
}

int KLCustomAlertWindowController::suppressButtonState() const
{
    return mSuppressCheckboxButton->state();
}

void KLCustomAlertWindowController::suppressButtonStateChanged()
{
    mSuppressCheckboxButton->setState(mSuppressCheckboxButton->state() == platform::Button::kOnState
                                          ? platform::Button::kOffState
                                          : platform::Button::kOnState);
}

void KLCustomAlertWindowController::setAccessoryView(platform::View *view)
{
    if (view == mAccessoryView)
        return;
    mAccessoryView = view;
    if (!view)
        return;
    mVisualsView->addSubview(view);
    // Below the description by 16 points and 38 above the line; 36 points
    // right of the icon and 38 from the right edge.
    const auto equal = [](platform::View *item, LayoutAttribute attribute, platform::View *other,
                          LayoutAttribute otherAttribute, qreal constant) {
        return LayoutConstraint::make(item, attribute, LayoutRelation::Equal, other, otherAttribute, 1.0, constant);
    };
    mVisualsView->addConstraint(equal(view, LayoutAttribute::Top, mDescriptionField, LayoutAttribute::Bottom, 16));
    mVisualsView->addConstraint(equal(view, LayoutAttribute::Bottom, mHorizontalLine, LayoutAttribute::Top, -38));
    mVisualsView->addConstraint(equal(view, LayoutAttribute::Leading, mAlertIconView, LayoutAttribute::Trailing, 36));
    mVisualsView->addConstraint(equal(view, LayoutAttribute::Trailing, mVisualsView, LayoutAttribute::Trailing, -38));
    mVisualsView->layoutSubtreeIfNeeded();
}
