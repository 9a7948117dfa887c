/*
 * Passes canvas colour, background state and radius on to a background object that the owning
 * document supplies; without a document or a background those setters do nothing. Repainting
 * covers the document's whole canvas instead of the shape's own area, and falls back to the base
 * class when there is no document. Bindings reach the background's properties through a dotted key
 * prefix that the key list and the object lookup share.
 */
#include "shared/annotations/KLSpotlightObject.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLSpotlightObject, "KLSpotlightObject");

namespace {

const QString kBackgroundKey = QStringLiteral("bg_Object");

} // namespace

QString KLSpotlightObject::className() const
{
    return QStringLiteral("KLSpotlightObject");
}

std::shared_ptr<KLSpotlightBackgroundObject> KLSpotlightObject::backgroundObject() const
{
    const std::shared_ptr<KLSpotlightDocument> owner = document();
    return owner ? owner->spotlightBackgroundObject() : nullptr;
}

void KLSpotlightObject::setCanvasColor(const std::optional<platform::Color> &colour)
{
    if (const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundObject())
        background->setCanvasColor(colour);
}

void KLSpotlightObject::setBackgroundState(bool state)
{
    if (const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundObject())
        background->setBackgroundState(state);
}

void KLSpotlightObject::setPropertyValue(double radius)
{
    const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundObject();
    if (!background)
        return;
    background->setPropertyValue(radius);
    // document() is set at this point, because backgroundObject() could only find the background
    // through it.
    document()->didUpdateBlurIntensity();
}

void KLSpotlightObject::moveBy(const QPointF &delta)
{
    const QPointF old = location();
    // Undo returns to the absolute old location, so that value is captured before storeGeometry()
    // overwrites it.
    registerUndo([this, old] { moveToLocation(old); });
    storeGeometry(old + delta, size(), angle());
    updateDirtyRect();
}

void KLSpotlightObject::updateDirtyRect()
{
    const std::shared_ptr<KLSpotlightDocument> owner = document();
    if (!owner) {
        KLShapeObject::updateDirtyRect();
        return;
    }
    const QRectF canvas = owner->canvasRect();
    updateRect(canvas);
    updateLinkedLayerDirtyRect(canvas);
}

// With a document the given rect is ignored and the whole canvas is marked.
void KLSpotlightObject::updateDirtyRect(const QRectF &rect)
{
    if (document())
        updateDirtyRect();
    else
        KLShapeObject::updateDirtyRect(rect);
}

QStringList KLSpotlightObject::bindableKeyPaths() const
{
    QStringList paths;
    if (const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundObject()) {
        // A background key "k" is listed as "bg_Object.k"; bindableObjectForKey() answers for the
        // part before the dot.
        for (const QString &key : background->bindableKeyPaths())
            paths.append(kBackgroundKey + u'.' + key);
    }
    paths.append(QStringLiteral("shapeType"));
    return paths;
}

KLBindable *KLSpotlightObject::bindableObjectForKey(const QString &key)
{
    if (key == kBackgroundKey)
        return backgroundObject().get();
    return KLShapeObject::bindableObjectForKey(key);
}
