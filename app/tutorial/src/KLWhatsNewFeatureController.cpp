/*
 * Builds one page of feature news from a map of strings: a heading, three heading-and-text pairs,
 * a row showing an old and a new shortcut, and a button that closes the window. loadView creates
 * the widgets and fills in the texts; viewDidLoad then colours them through the pointers loadView
 * stored, so it must run second. A click or Return on the button travels by action name back to
 * this controller, which passes it to the delegate.
 */
#include "app/tutorial/KLWhatsNewFeatureController.h"

#include "app/tutorial/KLCustomWhatsNewLabel.h"

#include "shared/ui/KLDrawCustomButton.h"
#include "shared/values/KLValue.h"

#include "platform/ui/View.h"

namespace {

constexpr int kPageMargin = 40;
// The margin comes off both sides: 628 - 2 * 40 = 548 points of text.
constexpr int kPageTextWidth = 628 - 2 * kPageMargin;

platform::TextAttributes pageText(double pointSize, bool bold, const QColor &colour, platform::TextAlignment alignment)
{
    QFont font;
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    platform::ParagraphStyle paragraph;
    paragraph.alignment = alignment;
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = colour;
    attributes.paragraphStyle = paragraph;
    return attributes;
}

} // namespace

KLWhatsNewFeatureController::KLWhatsNewFeatureController(QVariantMap page) : mPage(std::move(page))
{
    // The name must match the string given to setAction in loadView, colon included, since the
    // button finds this handler by it.
    declareAction(QStringLiteral("okGotItButtonPressed:"), [this](QObject *) { okGotItButtonPressed(); });
}

void KLWhatsNewFeatureController::okGotItButtonPressed()
{
    // Without a delegate the press does nothing.
    if (mDelegate)
        mDelegate->windowDidClose();
}

platform::Label *KLWhatsNewFeatureController::addLabel(QWidget *page, const QString &key, const QRect &frame,
                                                       double pointSize, bool bold)
{
    auto *label = new platform::Label(page);
    // A key missing from the map yields an empty string, so the label is still made but shows no
    // text.
    label->setAttributedStringValue(platform::AttributedString(
        mPage.value(key).toString(), pageText(pointSize, bold, Qt::white, platform::TextAlignment::Left)));
    label->setGeometry(frame);
    return label;
}

void KLWhatsNewFeatureController::loadView()
{
    auto *page = new platform::View;
    page->resize(kPageSize);
    mPageHeading = addLabel(page, QStringLiteral("PageHeading"), QRect(kPageMargin, 30, kPageTextWidth, 40), 24, true);
    for (int number = 1; number <= 3; ++number) {
        // Rows start at 95, 183 and 271. Each takes 80 points (text from 26 to 80), leaving a gap
        // of 8; the last ends at 351, above the shortcut row at 362.
        const int top = 95 + (number - 1) * 88;
        const QString suffix = QString::number(number);
        mDescriptionHeadings.append(
            addLabel(page, QStringLiteral("DescriptionHeading") + suffix, QRect(kPageMargin, top, kPageTextWidth, 24), 15, true));
        mDescriptionLabels.append(
            addLabel(page, QStringLiteral("DescriptionLabel") + suffix, QRect(kPageMargin, top + 26, kPageTextWidth, 54), 13, false));
    }
    const auto shortcut = [page, this](const QString &key, int left) {
        auto *label = new KLCustomWhatsNewLabel(page);
        QFont font = label->font();
        font.setPointSizeF(15);
        label->setFont(font);
        label->setStringValue(mPage.value(key).toString());
        label->setAlignment(platform::TextAlignment::Center);
        label->setGeometry(left, 362, 110, 28);
        return label;
    };
    // The row spans 184 to 444 without gaps: label to 294, arrow to 334, label to 444. Its middle,
    // 314, is half of the 628 width and also the button's centre.
    mOldShortcutlabel = shortcut(QStringLiteral("OldShortcut"), 184);
    auto *arrow = new platform::Label(page);
    arrow->setAttributedStringValue(platform::AttributedString(
        QStringLiteral("→"), pageText(16, false, QColor(255, 255, 255, 180), platform::TextAlignment::Center)));
    arrow->setGeometry(294, 362, 40, 26);
    mNeWShortcutlabel = shortcut(QStringLiteral("NewShortcut"), 334);

    mOkGotItButton = new KLDrawCustomButton(QRectF(254, 404, 120, 32), page);
    mOkGotItButton->setGeometry(254, 404, 120, 32);
    mOkGotItButton->setTitle(mPage.value(QStringLiteral("ButtonTitle")).toString());
    mOkGotItButton->setTarget(this);
    mOkGotItButton->setAction(QStringLiteral("okGotItButtonPressed:"));
    mOkGotItButton->setKeyEquivalent(QKeySequence(Qt::Key_Return));
    setView(page);
}

void KLWhatsNewFeatureController::viewDidLoad()
{
    setUpOkGotItButton();
    setUpWhatsNewLabel();
    const auto recolour = [](platform::Label *label, float alpha) {
        platform::TextAttributes colour;
        colour.foregroundColor = QColor::fromRgbF(1, 1, 1, alpha);
        // Works on a copy of the label's string, so the result has to be set back to show.
        platform::AttributedString text = label->attributedStringValue();
        text.addAttributes(colour);
        label->setAttributedStringValue(text);
    };
    recolour(mPageHeading, 0.7F);
    // Only the body texts are dimmed; the description headings keep the full white from addLabel.
    for (const QPointer<platform::Label> &label : std::as_const(mDescriptionLabels))
        recolour(label, 0.4F);
}

void KLWhatsNewFeatureController::setUpOkGotItButton()
{
    mOkGotItButton->setBgColor(KLValue::colorFromHex(0x20A5E8, 1.0));
    // Reads back the plain title set in loadView, so the title must be set before this runs.
    mOkGotItButton->setAttributedTitle(
        platform::AttributedString(mOkGotItButton->title(), pageText(13, false, Qt::white, platform::TextAlignment::Center)));
    mOkGotItButton->setCornerRadius(4);
}

void KLWhatsNewFeatureController::setUpWhatsNewLabel()
{
    for (KLCustomWhatsNewLabel *label : { mOldShortcutlabel.data(), mNeWShortcutlabel.data() }) {
        label->setBackGroundColor(KLValue::colorFromHex(0xC0C0C0, 1.0));
        label->setTextColor(Qt::black);
        label->setCorNerRadius(4);
    }
}
