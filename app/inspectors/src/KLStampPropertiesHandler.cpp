/*
 * Lets the user pick a stamp type and colour, with a preview of the chosen stamp's artwork. A
 * choice in the pop-up reaches changeStampType, which stores the type and redraws the preview.
 * Loading takes the stored type and sets the pop-up and preview from it. The type number ties
 * these together: it is the stored value, the pop-up item's data and the key to the artwork.
 */
#include "app/inspectors/KLStampPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLStampPopUPButton.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLStampObject.h"

#include "shared/svg/CSVGTemplate.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/BitmapContext.h"

#include <QLabel>
#include <QPixmap>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLStampPropertiesHandler, "KLStampPropertiesHandler");

namespace {

const QSize kPreviewSize(160, 44);

// The stamp's artwork in its own colours, as large as the preview allows.
QPixmap stampPreview(qint64 type)
{
    const KLStampObject::Artwork artwork = KLStampObject::artworkForType(type);
    const std::unique_ptr<CSVGTemplate> picture = KLStampObject::templateNamed(artwork.name);
    if (!picture)
        return {};
    const QSizeF drawn = artwork.baseSize.scaled(QSizeF(kPreviewSize), Qt::KeepAspectRatio);
    auto bitmap = platform::BitmapContext::create(drawn.toSize(), platform::BitmapFormat::PremultipliedARGB32);
    if (!bitmap)
        return {};
    // The draw call takes no context argument, so this scope must stay alive until the drawing is
    // done.
    const platform::GraphicsContext::Scope scope(*bitmap);
    picture->drawInRect(QRectF(QPointF(), drawn));
    return QPixmap::fromImage(bitmap->makeImage());
}

} // namespace

KLStampPropertiesHandler::KLStampPropertiesHandler()
    : KLToolPanel(QStringLiteral("KLStampPropertiesHandler"), QStringLiteral("mStampPropertiesDict"))
{
    pickColorInto(kSolidColorKey, kColorButton);
    setProperties();
}

KLStampPropertiesHandler::~KLStampPropertiesHandler() = default;

QStringList KLStampPropertiesHandler::bindableKeyPaths() const
{
    return KLPropertiesPanel::bindableKeyPaths() + keyPaths({ kStampTypeKey, kSolidColorKey });
}

void KLStampPropertiesHandler::changeStampType(qint64 type)
{
    setValue(kStampTypeKey, type);
    setStampImage(type);
}

// Without a view, or with a type outside 0 to kStampTypeCount - 1, nothing happens and an earlier
// picture stays in place.
void KLStampPropertiesHandler::setStampImage(qint64 type)
{
    if (mStampImageView && type >= 0 && type < kStampTypeCount)
        mStampImageView->setPixmap(stampPreview(type));
}

QWidget *KLStampPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 84);
    mStampImageView = new QLabel(view);
    mStampImageView->setObjectName(QStringLiteral("stampImage"));
    mStampImageView->setAlignment(Qt::AlignCenter);
    mStampImageView->setGeometry(QRect(QPoint(16, 4), kPreviewSize));
    mStampTypePopUp = new KLStampPopUPButton(view);
    mStampTypePopUp->setObjectName(QStringLiteral("stampType"));
    // Each item carries its type as data, so the handler below reads the type from the item and
    // does not depend on its position.
    for (qint64 type = 0; type < kStampTypeCount; ++type)
        mStampTypePopUp->addItem(KLInspectorStrings::localized(KLStampObject::artworkForType(type).name), type);
    mStampTypePopUp->setGeometry(16, 56, 160, 24);
    // The activated signal comes from user choices and not from code that sets the index, so
    // loading a type does not store it again.
    QObject::connect(mStampTypePopUp, &QComboBox::activated, view,
                     [this](int index) { changeStampType(mStampTypePopUp->itemData(index).toLongLong()); });
    colorPick().makeWell(view, QPoint(186, 58));
    return makeSectionView(QStringLiteral("StampProperties"), view, view->height(), outline());
}

void KLStampPropertiesHandler::loadToolControls()
{
    const qint64 type = KLPropertyValues::integerNumber(value(kStampTypeKey));
    selectItemWithData(*mStampTypePopUp, type);
    setStampImage(type);
}

void KLStampPropertiesHandler::enableToolControls(bool enabled)
{
    mStampImageView->setEnabled(enabled);
    mStampTypePopUp->setEnabled(enabled);
}
