/*
 * Manages the settings of number badges: shape, numbering style, fill colour, text colour and
 * shadow. Widget callbacks store the choices as properties, while changing the shape or pressing
 * Reset also calls the shared KLNumberStyleGenerator, whose state lies outside this handler.
 * loadControls brings the stored values back into the widgets and ends by enabling them. The text
 * colour view comes from a helper built with a pointer to this handler. makeView has to run before
 * loadControls or enableControls, as both use the widgets unchecked.
 */
#include "app/inspectors/KLNumberPropertiesHandler.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/ClassRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLNumberPropertiesHandler, "KLNumberPropertiesHandler");

namespace {

constexpr float kDefaultFontSize = 16;

// Pointer to a static function, so that colours here can be written as rgb(218, 30, 5).
const auto rgb = &KLCustomColorWellController::paletteColor;

// The badge colours the picker offers.
QList<platform::Color> badgeColors()
{
    return { rgb(28, 178, 254), rgb(255, 0, 132), rgb(255, 102, 0), rgb(255, 204, 51),
             rgb(51, 153, 0), rgb(218, 30, 5), rgb(168, 84, 221), rgb(14, 255, 224) };
}

} // namespace

KLNumberPropertiesHandler::KLNumberPropertiesHandler()
    : KLShadowPropertiesHandler(QStringLiteral("KLNumberPropertiesHandler"), QStringLiteral("mNumberPropertiesDict")),
      mColorPick(*this, kSolidColorKey, kFillColorButton, badgeColors()),
      mTextPropertyHandelr(this)
{
    observeDocumentSaves();
    setProperties();
}

KLNumberPropertiesHandler::~KLNumberPropertiesHandler() = default;

QStringList KLNumberPropertiesHandler::bindableKeyPaths() const
{
    // The text paths come from the text helper's class, built from this handler's dictionary name.
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kShapeTypeKey, kNumberingStyle, kSolidColorKey, kShadowKey })
        + KLTextCustomPropertyViewHandler::bindableKeyPathsForPrefix(propertyDictionaryName());
}

void KLNumberPropertiesHandler::setShadowProperties()
{
    setShadow(platform::Color { 0, 0, 0, 0.16 }, 2, -2, 0.5, 2);
    setShadowState(true);
}

void KLNumberPropertiesHandler::initializeProperties()
{
    // Stored settings win: one existing entry is enough to skip all the defaults, including the
    // shadow ones.
    if (!properties().dictionary().isEmpty())
        return;
    setShadowProperties();
    setValue(kShapeTypeKey, KLNumberStyleGenerator::kCircularType);
    // Same components as the sixth entry of badgeColors; change both together if the default is to
    // stay among the offered colours.
    setValue(kSolidColorKey, KLPropertyValues::colourVariant(rgb(218, 30, 5)));
    setValue(kFillStyleKey, 2);
    setValue(kFontNameKey, QStringLiteral("Lucida Grande"));
    setValue(kFontSizeKey, kDefaultFontSize);
    setValue(kFontAlignmentKey, 2);
    setValue(kTextColorKey, KLPropertyValues::colourVariant(platform::Color { 1, 1, 1, 1 }));
}

void KLNumberPropertiesHandler::updateTextProperty(const QVariant &value, const QString &key)
{
    // Only the text colour is accepted; a font size or name passed in is dropped silently and the
    // stored one stays.
    if (key == kTextColorKey)
        setValue(key, value);
}

// Puts the font size back to 16 on a shape change, replacing the size stored before. The shared
// generator is told the shape as well, and updateView comes last so that a refresh finds the new
// shape and size already stored.
void KLNumberPropertiesHandler::changeNumberType(qint64 shape)
{
    deselectAll();
    KLNumberStyleGenerator::sharedInstance().setDefaultSize(qint32(shape));
    setValue(kFontSizeKey, kDefaultFontSize);
    setValue(kShapeTypeKey, shape);
    updateView();
}

void KLNumberPropertiesHandler::changeNumberingStyle(qint64 style)
{
    setValue(kNumberingStyle, style);
}

void KLNumberPropertiesHandler::resetNumber()
{
    // Takes the stored shape and numbering style, so the reset names just the pair now in effect.
    KLNumberStyleGenerator::sharedInstance().resetNumberForShape(
        qint32(KLPropertyValues::integerNumber(value(kShapeTypeKey))),
        qint32(KLPropertyValues::integerNumber(value(kNumberingStyle))));
}

QWidget *KLNumberPropertiesHandler::makeView()
{
    mPropertyView = new QWidget;
    mNumberSet = new KLTypeMatrix({ { 0, QStringLiteral("■"), KLInspectorStrings::localized(QStringLiteral("Square")) },
                                    { 1, QStringLiteral("●"), KLInspectorStrings::localized(QStringLiteral("Circle")) },
                                    { 2, QStringLiteral("◆"), KLInspectorStrings::localized(QStringLiteral("Pointer")) } },
                                  3, mPropertyView);
    mNumberSet->move(16, 0);
    mNumberSet->onChoice = [this](qint64 shape) { changeNumberType(shape); };
    QWidget *picker = colorController().getColorPickerView();
    picker->setParent(mPropertyView);
    picker->move(16, mNumberSet->height() + 4);

    // The picker's bottom is its own last pixel row, so 7 leaves a 6 pixel gap.
    const int row = picker->geometry().bottom() + 7;
    mNumberingStylePopUp = new QComboBox(mPropertyView);
    mNumberingStylePopUp->setObjectName(QStringLiteral("numberingStyle"));
    mNumberingStylePopUp->setGeometry(16, row, 110, 22);
    mNumberingStylePopUp->addItem(QStringLiteral("1, 2, 3"), KLNumberStyleGenerator::kNumericStyle);
    mNumberingStylePopUp->addItem(QStringLiteral("a, b, c"), KLNumberStyleGenerator::kSmallLetterStyle);
    mNumberingStylePopUp->addItem(QStringLiteral("A, B, C"), KLNumberStyleGenerator::kCapitalLetterStyle);
    // The activated signal fires on user choice only, so selecting an item from loadControls does
    // not store it again. The style is read from the item's data, not its index, which lets the
    // items be reordered.
    QObject::connect(mNumberingStylePopUp, &QComboBox::activated, mPropertyView, [this](int index) {
        changeNumberingStyle(mNumberingStylePopUp->itemData(index).toLongLong());
    });
    mResetButton = new QPushButton(KLInspectorStrings::localized(QStringLiteral("Reset")), mPropertyView);
    mResetButton->setGeometry(136, row, 70, 22);
    QObject::connect(mResetButton, &QPushButton::clicked, mPropertyView, [this] { resetNumber(); });
    const int height = row + 26;
    mPropertyView->setFixedSize(KLPropertyOutlineView::kWidth, height);

    return makeOutlinedView(QStringLiteral("KLNumberProperties"), mPropertyView, height, mOutline,
                            mTextPropertyHandelr.textColorPropertiesView());
}

void KLNumberPropertiesHandler::loadControls()
{
    mNumberSet->selectTag(KLPropertyValues::integerNumber(value(kShapeTypeKey)));
    mColorPick.showEntry();
    selectItemWithData(*mNumberingStylePopUp, KLPropertyValues::integerNumber(value(kNumberingStyle)));
    refreshShadowView();
    mTextPropertyHandelr.updateViewWithPropeties(propertiesDict());
    enableControls(true);
}

void KLNumberPropertiesHandler::enableControls(bool enabled)
{
    mNumberSet->setEnabled(enabled);
    mNumberingStylePopUp->setEnabled(enabled);
    mColorPick.enable(enabled);
    mTextPropertyHandelr.validatePropertyControls(enabled);
    // The shadow controller may be null, so it is tested before use.
    if (shadowViewController())
        shadowViewController()->validateShadowControls(enabled);
}
