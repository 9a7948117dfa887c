/*
 * Runs the text tool's panel: a row for the display type, the shared text controls, and a radius
 * block that is visible for curved text. It is the delegate of the shared controls, so their edits
 * and its own end in one property dictionary. Its change methods store a value first and touch
 * widgets if a view exists, so they can be used before the panel is built. loadControls later
 * brings the widgets in line with the dictionary. Showing or hiding the radius block also resizes
 * the section in the outline.
 */
#include "app/inspectors/KLTextUIPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/ClassRegistry.h"

#include <QFontDatabase>
#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLTextUIPropertiesHandler, "KLTextUIPropertiesHandler");

namespace {

constexpr int kTypeRowHeight = 42;
constexpr int kRadiusBlockHeight = 56;
constexpr int kLargestRadius = 100;

} // namespace

KLTextUIPropertiesHandler::KLTextUIPropertiesHandler() : KLTextUIPropertiesHandler(QStringLiteral("KLTextUIPropertiesHandler")) {}

// Lets a subclass pass its own class name. Virtual calls made while this constructor runs reach
// the overrides of this class, not those of the subclass.
KLTextUIPropertiesHandler::KLTextUIPropertiesHandler(const QString &className)
    : KLShadowPropertiesHandler(className, QStringLiteral("textProperties")),
      mTextPropertyHandelr(this)
{
    observeDocumentSaves();
    setProperties();
}

KLTextUIPropertiesHandler::~KLTextUIPropertiesHandler() = default;

QStringList KLTextUIPropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kTextDisplayTypeKey, kFontXRadiusKey, kFontYRadiusKey })
        + KLTextCustomPropertyViewHandler::bindableKeyPathsForPrefix(propertyDictionaryName());
}

QStringList KLTextUIPropertiesHandler::variantActionIds() const
{
    return { QStringLiteral("1009"), QStringLiteral("415") };
}

void KLTextUIPropertiesHandler::initializeProperties()
{
    fillTextDefaults();
}

// Fills in just the missing font name and colour, so it can run at setup and again on each load
// without replacing the user's choices.
void KLTextUIPropertiesHandler::fillTextDefaults()
{
    if (!properties().dictionary().contains(kFontNameKey))
        setValue(kFontNameKey, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    if (!properties().dictionary().contains(kTextColorKey))
        setValue(kTextColorKey, KLPropertyValues::colourVariant(platform::Color { 0, 0, 0, 1 }));
}

void KLTextUIPropertiesHandler::changeTextDisplayType(qint64 type)
{
    mTextDisplayType = type;
    setValue(kTextDisplayTypeKey, type);
    if (!hasView())
        return;
    mTextImageSet->selectTag(type);
    shouldHideTextRadiusControls(type != kCurvedText);
    // The alignment cells are set again from the stored value after a type change.
    mTextPropertyHandelr.updateTextAlignmentUI(KLPropertyValues::integerNumber(value(kFontAlignmentKey)));
}

void KLTextUIPropertiesHandler::changeFontRadius(qint64 radius)
{
    setValue(kFontXRadiusKey, radius);
    if (hasView())
        showRadius(mFontRadiusSlider, mFontRadiusField, radius);
}

void KLTextUIPropertiesHandler::changeVerticalFontRadius(qint64 radius)
{
    setValue(kFontYRadiusKey, radius);
    if (hasView())
        showRadius(mFontVerticalRadiusSlider, mFontVerticalRadiusField, radius);
}

// Shows a radius in the slider and as text, so 40 reads "40%". The blocker is needed because the
// slider's signal leads to the change methods, which call this one.
void KLTextUIPropertiesHandler::showRadius(QSlider *slider, QLabel *field, qint64 radius)
{
    const QSignalBlocker blocker(slider);
    slider->setValue(int(radius));
    field->setText(QStringLiteral("%1%").arg(radius));
}

QWidget *KLTextUIPropertiesHandler::makeRadiusBlock()
{
    auto *block = new QWidget;
    block->setFixedSize(KLPropertyOutlineView::kWidth, kRadiusBlockHeight);
    // The slider and label are passed as references to pointers, so each call fills in the member
    // fields for its row. The members are set once both calls are done, and the names and
    // connections below rely on that.
    const auto addRow = [block](int y, const QString &title, QSlider *&slider, QLabel *&field) {
        auto *label = new QLabel(title, block);
        label->setGeometry(16, y, 70, 20);
        slider = new QSlider(Qt::Horizontal, block);
        slider->setRange(0, kLargestRadius);
        slider->setGeometry(86, y, 90, 20);
        field = new QLabel(block);
        field->setGeometry(180, y, 40, 20);
    };
    addRow(4, KLInspectorStrings::localized(QStringLiteral("Horizontal")), mFontRadiusSlider, mFontRadiusField);
    addRow(30, KLInspectorStrings::localized(QStringLiteral("Vertical")), mFontVerticalRadiusSlider,
           mFontVerticalRadiusField);
    mFontRadiusSlider->setObjectName(QStringLiteral("horizontalRadius"));
    mFontVerticalRadiusSlider->setObjectName(QStringLiteral("verticalRadius"));
    QObject::connect(mFontRadiusSlider, &QSlider::valueChanged, block, [this](int radius) { changeFontRadius(radius); });
    QObject::connect(mFontVerticalRadiusSlider, &QSlider::valueChanged, block,
                     [this](int radius) { changeVerticalFontRadius(radius); });
    return block;
}

QWidget *KLTextUIPropertiesHandler::makeView()
{
    mCommonTextProperties = new QWidget;
    mTextImageSet = new KLTypeMatrix(
        { { 0, QStringLiteral("T"), KLInspectorStrings::localized(QStringLiteral("Straight text")) },
          { 1, QStringLiteral("↓"), KLInspectorStrings::localized(QStringLiteral("Top to bottom")) },
          { kCurvedText, QStringLiteral("⌒"), KLInspectorStrings::localized(QStringLiteral("Curved text")) } },
        3, mCommonTextProperties);
    mTextImageSet->move(16, 2);
    mTextImageSet->onChoice = [this](qint64 type) { changeTextDisplayType(type); };
    mTextBlock = mTextPropertyHandelr.textPropertyView();
    mTextBlock->setParent(mCommonTextProperties);
    mTextBlock->move(0, kTypeRowHeight);
    mCircularTextPropertiesView = makeRadiusBlock();
    mCircularTextPropertiesView->setParent(mCommonTextProperties);

    // The section starts with a height that leaves out the radius block, matching the hidden state
    // set just below.
    QWidget *root = makeSectionView(QStringLiteral("TextProperties"), mCommonTextProperties,
                                    kTypeRowHeight + mTextBlock->height(), mOutline);
    // Must follow makeSectionView, because it looks up the section's node through mOutline.
    shouldHideTextRadiusControls(true);
    return root;
}

bool KLTextUIPropertiesHandler::isRadiusBlockShown() const
{
    // isHidden reports whether the block itself was hidden. isVisible would also be false while a
    // parent is not on screen, so it could not answer this before the panel is shown.
    return mCircularTextPropertiesView && !mCircularTextPropertiesView->isHidden();
}

// Places the block under the text controls and sizes the container to fit. With a text block 254
// high, the bottom is at 42 + 254 = 296, so the height is 296 when hidden and 296 + 56 = 352 when
// shown. It needs the view and the outline to exist.
void KLTextUIPropertiesHandler::shouldHideTextRadiusControls(bool hide)
{
    const int blockBottom = kTypeRowHeight + mTextBlock->height();
    mCircularTextPropertiesView->move(0, blockBottom);
    mCircularTextPropertiesView->setVisible(!hide);
    const int height = blockBottom + (hide ? 0 : mCircularTextPropertiesView->height());
    mCommonTextProperties->setFixedSize(KLPropertyOutlineView::kWidth, height);
    KLPropertyNode *data = mOutline->sections().first()->childAtIndex(0);
    // The outline keeps its own copy of the row height, so it must be updated and reloaded as
    // well. When the height is unchanged the reload is skipped.
    if (data && data->height != height) {
        data->height = height;
        mOutline->reloadData();
    }
}

void KLTextUIPropertiesHandler::loadControls()
{
    // Defaults go in before anything is read, so the map passed to the shared text controls below
    // has a font name and a colour.
    fillTextDefaults();
    mTextDisplayType = KLPropertyValues::integerNumber(value(kTextDisplayTypeKey));
    mTextImageSet->selectTag(mTextDisplayType);
    shouldHideTextRadiusControls(mTextDisplayType != kCurvedText);
    showRadius(mFontRadiusSlider, mFontRadiusField, KLPropertyValues::integerNumber(value(kFontXRadiusKey)));
    showRadius(mFontVerticalRadiusSlider, mFontVerticalRadiusField,
               KLPropertyValues::integerNumber(value(kFontYRadiusKey)));
    mTextPropertyHandelr.updateViewWithPropeties(propertiesDict());
    enableControls(true);
}

// Covers the display type and radius controls here and passes the same state to the shared text
// controls. The view must exist, as these pointers are not checked.
void KLTextUIPropertiesHandler::enableControls(bool enabled)
{
    mTextImageSet->setEnabled(enabled);
    mFontRadiusSlider->setEnabled(enabled);
    mFontRadiusField->setEnabled(enabled);
    mFontVerticalRadiusSlider->setEnabled(enabled);
    mFontVerticalRadiusField->setEnabled(enabled);
    mTextPropertyHandelr.validatePropertyControls(enabled);
}
