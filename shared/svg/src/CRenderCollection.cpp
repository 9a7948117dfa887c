/*
 * Joins render objects into one node that paints them in the order they were added, under one
 * transform. Copying, measuring and painting each pass through the members, which may be
 * collections themselves, so a call on the outermost collection covers the whole tree.
 */
#include "shared/svg/CRenderCollection.h"

CRenderCollection::CRenderCollection() = default;

CRenderCollection::~CRenderCollection() = default;

CRenderCollection::CRenderCollection(const CRenderCollection &other) : CRenderObject(other)
{
    mRenderObjects.reserve(other.mRenderObjects.size());
    for (const std::unique_ptr<CRenderObject> &object : other.mRenderObjects)
        mRenderObjects.push_back(object->copy());
}

std::unique_ptr<CRenderObject> CRenderCollection::copy() const
{
    return std::unique_ptr<CRenderObject>(new CRenderCollection(*this));
}

void CRenderCollection::addRenderObject(std::unique_ptr<CRenderObject> object)
{
    mRenderObjects.push_back(std::move(object));
}

std::optional<QRectF> CRenderCollection::paintedBounds() const
{
    QRectF bounds;
    for (const std::unique_ptr<CRenderObject> &object : mRenderObjects) {
        const std::optional<QRectF> painted = object->paintedBounds();
        // One member of unknown extent makes the whole extent unknown, since a partial box could
        // be too small.
        if (!painted)
            return std::nullopt;
        // Uniting with a null rectangle changes nothing, so members that paint nothing do not pull
        // the box towards the origin.
        bounds |= *painted;
    }
    // Members report bounds in the collection's coordinates; a translation by 10 turns x 0 to 5
    // into 10 to 15.
    return transform().toQTransform().mapRect(bounds);
}

void CRenderCollection::paint(platform::GraphicsContext &context)
{
    // The objects leave the context's state as they found it: only a
    // transform of the collection's own needs a save and restore around them.
    if (transform().isIdentity()) {
        paintObjects(context);
        return;
    }
    context.saveGraphicsState();
    context.concat(transform());
    paintObjects(context);
    context.restoreGraphicsState();
}

void CRenderCollection::paintObjects(platform::GraphicsContext &context)
{
    for (const std::unique_ptr<CRenderObject> &object : mRenderObjects)
        object->paint(context);
}
