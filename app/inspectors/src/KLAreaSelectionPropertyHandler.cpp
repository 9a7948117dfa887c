/*
 * Lets the user pick the shape of an area selection and keeps it in the properties dictionary. The
 * shape is the one entry a user changes here and the one that is saved; the outline's look is
 * fixed and written by initializeProperties. A choice in the matrix goes to
 * changeAreaSelectionShape, and loadControls brings the stored shape back to the matrix.
 */
#include "app/inspectors/KLAreaSelectionPropertyHandler.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLWindowShapeObject.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLAreaSelectionPropertyHandler, "KLAreaSelectionPropertyHandler");

KLAreaSelectionPropertyHandler::KLAreaSelectionPropertyHandler()
    : KLPropertiesPanel(QStringLiteral("KLAreaSelectionPropertyHandler"), QStringLiteral("mAreaSelectionPropertiesDict"))
{
    observeDocumentSaves();
    setProperties();
}

KLAreaSelectionPropertyHandler::~KLAreaSelectionPropertyHandler() = default;

void KLAreaSelectionPropertyHandler::initializeProperties()
{
    // Rewrites the shape already in the dictionary as an integer, so a loaded choice survives
    // while the entries below are overwritten.
    setValue(kShapeTypeKey, KLPropertyValues::integerNumber(value(kShapeTypeKey)));
    setValue(kStrokeWidthKey, 1.0);
    setValue(kStrokeKey, 1);
    setValue(kStrokeColorKey, KLPropertyValues::colourVariant(platform::Color { 0, 0, 0, 1 }));
    setValue(kOpacityKey, 1.0);
    setValue(kStrokeStyleKey, 1);
    setValue(KLWindowShapeObject::kShapeStrokePatternKey, QVariantList { 6.0, 6.0 });
}

void KLAreaSelectionPropertyHandler::saveProperties()
{
    // The stroke entries are constants that initializeProperties sets again, so the shape is all
    // that has to be kept.
    saveEntries({ kShapeTypeKey });
}

void KLAreaSelectionPropertyHandler::changeAreaSelectionShape(qint64 shape)
{
    setValue(kShapeTypeKey, shape);
}

QWidget *KLAreaSelectionPropertyHandler::makeView()
{
    auto *view = new QWidget;
    mShapeSet = KLTypeMatrix::areaShapes(view);
    mShapeSet->move(16, 0);
    mShapeSet->onChoice = [this](qint64 shape) { changeAreaSelectionShape(shape); };
    // The size must be fixed before the next line, which passes view->height() on as the section's
    // height.
    view->setFixedSize(KLPropertyOutlineView::kWidth, mShapeSet->height());
    return makeSectionView(QStringLiteral("AreaSelectionProperties"), view, view->height(), mOutline);
}

void KLAreaSelectionPropertyHandler::loadControls()
{
    mShapeSet->selectTag(KLPropertyValues::integerNumber(value(kShapeTypeKey)));
    enableControls(true);
}

void KLAreaSelectionPropertyHandler::enableControls(bool enabled)
{
    mShapeSet->setEnabled(enabled);
}
