/*
 * Runs the crop tool's panel: shape, background toggle and colour, and a button that applies the
 * crop. The choices are stored as property entries, which loadControls() reads back into the
 * widgets. Applying goes directly to the crop creator, whose dirty state also decides whether the
 * button is enabled.
 */
#include "app/inspectors/KLCropPropertiesHandler.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/interaction/KLCropCreator.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QPushButton>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLCropPropertiesHandler, "KLCropPropertiesHandler");

KLCropPropertiesHandler::KLCropPropertiesHandler()
    : KLPropertiesPanel(QStringLiteral("KLCropPropertiesHandler"), QStringLiteral("mCropPropertiesDict")),
      mColorPick(*this, kCropBackgroundColorKey, kBackgroundColorButton)
{
    setProperties();
}

KLCropPropertiesHandler::~KLCropPropertiesHandler() = default;

// The shape is read back and rewritten as an integer, so an earlier choice survives; the other
// entries are set to fixed values on each call.
void KLCropPropertiesHandler::initializeProperties()
{
    setValue(kShapeTypeKey, KLPropertyValues::integerNumber(value(kShapeTypeKey)));
    setValue(kCropBackgroundColorKey, KLPropertyValues::colourVariant(platform::Color { 0, 0, 0, 0.5 }));
    setValue(kStrokeWidthKey, 1.0F);
    setValue(kStrokeKey, 0);
    setValue(kStrokeColorKey, KLPropertyValues::colourVariant(platform::Color { 0, 0, 0, 1 }));
    setValue(kOpacityKey, 1.0F);
    setValue(kStrokeStyleKey, 0);
    setValue(kShadowKey, true);
}

// Only the shape is saved. The other entries get their starting values from
// initializeProperties().
void KLCropPropertiesHandler::saveProperties()
{
    saveEntries({ kShapeTypeKey });
}

// Null if there is no creator or it is of another kind, so callers check the result before use.
std::shared_ptr<KLCropCreator> KLCropPropertiesHandler::cropCreator() const
{
    return std::dynamic_pointer_cast<KLCropCreator>(creator());
}

bool KLCropPropertiesHandler::isCropApplied() const
{
    const std::shared_ptr<KLCropCreator> crop = cropCreator();
    return crop && crop->isDirty();
}

void KLCropPropertiesHandler::changeCropShape(qint64 shape)
{
    setValue(kShapeTypeKey, shape);
}

// The background toggle is stored under the shadow key, and loadControls() reads it from there;
// the two must stay in step.
void KLCropPropertiesHandler::toggleBackgroundColor(bool on)
{
    setValue(kShadowKey, on);
}

// Without a crop creator nothing is applied. The button exists only once the view does, hence the
// check before disabling it.
void KLCropPropertiesHandler::flattenTheImage()
{
    if (const std::shared_ptr<KLCropCreator> crop = cropCreator())
        crop->applyCrop();
    if (hasView())
        mFlattenDoneButton->setEnabled(false);
}

QWidget *KLCropPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    // The first number of each entry is the stored shape value, not its position: choosing
    // Polygon, the third button, stores 3. Changing a number would make saved shapes select a
    // different button or none.
    mCropShapeSet = new KLTypeMatrix({ { 0, QStringLiteral("▭"), KLInspectorStrings::localized(QStringLiteral("Rectangle")) },
                                       { 2, QStringLiteral("◯"), KLInspectorStrings::localized(QStringLiteral("Oval")) },
                                       { 3, QStringLiteral("⬠"), KLInspectorStrings::localized(QStringLiteral("Polygon")) },
                                       { 5, QStringLiteral("∿"), KLInspectorStrings::localized(QStringLiteral("Freehand")) } },
                                     4, view);
    mCropShapeSet->move(16, 4);
    mCropShapeSet->onChoice = [this](qint64 shape) { changeCropShape(shape); };
    // Rows are stacked from the matrix's height: if that is 40, the checkbox sits at 48, the crop
    // button at 78, and the view is 78 + 32 = 110 high.
    int y = mCropShapeSet->height() + 8;
    mBackGroundColorToggleButton = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Background")), view);
    mBackGroundColorToggleButton->setGeometry(16, y, 150, 22);
    // Unlike toggled, clicked is not emitted by setChecked(), so loadControls() can set the box
    // without writing the entry again.
    QObject::connect(mBackGroundColorToggleButton, &QCheckBox::clicked, view, [this](bool on) { toggleBackgroundColor(on); });
    mColorPick.makeWell(view, QPoint(186, y));
    y += 30;
    mFlattenDoneButton = new QPushButton(KLInspectorStrings::localized(QStringLiteral("Crop")), view);
    mFlattenDoneButton->setObjectName(QStringLiteral("flattenDone"));
    mFlattenDoneButton->setStyleSheet(QStringLiteral("QPushButton { background: rgb(12, 164, 235); color: rgba(255, 255, 255, 178); }"
                                                     "QPushButton:disabled { background: rgba(12, 164, 235, 128); }"));
    mFlattenDoneButton->setGeometry(16, y, 190, 26);
    if (hasView())
        mFlattenDoneButton->setEnabled(false);
    QObject::connect(mFlattenDoneButton, &QPushButton::clicked, view, [this] { flattenTheImage(); });
    view->setFixedSize(KLPropertyOutlineView::kWidth, y + 32);
    return makeSectionView(QStringLiteral("CropProperties"), view, view->height(), mOutline);
}

void KLCropPropertiesHandler::loadControls()
{
    mCropShapeSet->selectTag(KLPropertyValues::integerNumber(value(kShapeTypeKey)));
    mColorPick.showEntry();
    mBackGroundColorToggleButton->setChecked(KLPropertyValues::boolean(value(kShadowKey)));
}

// The crop button does not follow the flag: it depends on isCropApplied() alone, so it stays
// disabled while the crop creator is absent or not dirty, even if the other controls are enabled.
void KLCropPropertiesHandler::enableControls(bool enabled)
{
    mCropShapeSet->setEnabled(enabled);
    mColorPick.enable(enabled);
    mBackGroundColorToggleButton->setEnabled(enabled);
    mFlattenDoneButton->setEnabled(isCropApplied());
}
