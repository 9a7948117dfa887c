#include "app/inspectors/KLCopyrightToolPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"

#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLEventHandlerDatasource.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLCopyrightToolPropertiesHandler, "KLCopyrightToolPropertiesHandler");

namespace {

// Height of the strip kept for the kind buttons; the text block starts directly below it.
constexpr int kCopyrightTypeRowHeight = 42;

} // namespace

KLCopyrightToolPropertiesHandler::KLCopyrightToolPropertiesHandler()
    : KLShadowPropertiesHandler(QStringLiteral("KLCopyrightToolPropertiesHandler"), QStringLiteral("copyrightProperties")),
      mTextPropertyHandelr(this)
{
    setProperties();
}

KLCopyrightToolPropertiesHandler::~KLCopyrightToolPropertiesHandler() = default;

// The text block's paths are built with this handler's dictionary name as prefix, so they point
// into the same dictionary as the others.
QStringList KLCopyrightToolPropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths() + keyPaths({ kTextDisplayTypeKey, kFontXRadiusKey, kFontYRadiusKey })
        + KLTextCustomPropertyViewHandler::bindableKeyPathsForPrefix(propertyDictionaryName()) + keyPaths({ kCopyrightTypeKey });
}

// Negative entries become 0 before the cast, as -1 would otherwise turn into 18446744073709551615.
// The buttons carry tags 1 and 2, so 0 matches neither.
quint64 KLCopyrightToolPropertiesHandler::selectedCopyrightType() const
{
    return quint64(std::max<qint64>(0, KLPropertyValues::integerNumber(value(kCopyrightTypeKey))));
}

// A kind chosen is for the next notice: text editing and the selection end first.
void KLCopyrightToolPropertiesHandler::changeCopyrightType(quint64 type)
{
    finishTextEditing();
    deselectAll();
    setSelectedCopyrightType(type);
    // The kind can be changed before makeView() has built the buttons; the stored entry is then
    // shown by loadControls().
    if (mCopyrightTypeMatrix)
        mCopyrightTypeMatrix->selectTag(qint64(type));
}

// The tool, its data source or the view may each be absent, in which case there is no editing to
// finish and nothing happens.
void KLCopyrightToolPropertiesHandler::finishTextEditing() const
{
    const std::shared_ptr<KLBaseEventHandler> tool = creator();
    const std::shared_ptr<KLEventHandlerDatasource> source = tool ? tool->datasource() : nullptr;
    if (KLToolsSessionView *view = source ? source->sourceView() : nullptr)
        view->finishEditing();
}

QWidget *KLCopyrightToolPropertiesHandler::makeView()
{
    auto *properties = new QWidget;
    mCopyrightTypeMatrix = new KLTypeMatrix(
        { { 1, QStringLiteral("©"), KLInspectorStrings::localized(QStringLiteral("Copyright_Type_Text")) },
          { 2, QStringLiteral("©▭"), KLInspectorStrings::localized(QStringLiteral("Copyright_Type_Framed")) } },
        2, properties);
    mCopyrightTypeMatrix->setObjectName(QStringLiteral("copyrightTypeMatrix"));
    mCopyrightTypeMatrix->move(16, 2);
    mCopyrightTypeMatrix->onChoice = [this](qint64 type) { changeCopyrightType(quint64(type)); };
    QWidget *block = mTextPropertyHandelr.textPropertyView();
    block->setParent(properties);
    block->move(0, kCopyrightTypeRowHeight);
    // The block has to be fetched first, since its height sets the section's: a block 100 high
    // gives 42 + 100 = 142.
    const int height = kCopyrightTypeRowHeight + block->height();
    properties->setFixedSize(KLPropertyOutlineView::kWidth, height);
    return makeSectionView(QStringLiteral("KLCopyrightPropertiesView"), properties, height, mOutline);
}

// Uses the button matrix without a check, so makeView() must have run.
void KLCopyrightToolPropertiesHandler::loadControls()
{
    mCopyrightTypeMatrix->selectTag(qint64(selectedCopyrightType()));
    mTextPropertyHandelr.updateViewWithPropeties(propertiesDict());
    mTextPropertyHandelr.validatePropertyControls(true);
}
