/*
 * Holds the annotations in two lists, spotlights in one and the others in mAnnotations, and merges
 * them into a single stacking order on request. Lookups by index use the merged order, whereas the
 * insert methods take a position within one list. Index 0 of mAnnotations is the lowest place, and
 * the base image is looked for from index 1 upwards. Paint fills enter neither list but are handed
 * to the base image.
 */
#include "shared/annotations/KLAnnotationsContainer.h"

#include "shared/annotations/KLImageObject.h"

#include <algorithm>
#include <array>

namespace {

// The position is the type number passed to getAnnotationOfType(): type 0 is "1006", type 3 is
// "2379". Reordering the entries changes what callers get.
const std::array<QString, 12> kTypeToolIds { QStringLiteral("1006"), QStringLiteral("1009"), QStringLiteral("1001"),
                                             QStringLiteral("2379"), QStringLiteral("1008"), QStringLiteral("1003"), QStringLiteral("1010"),
                                             QStringLiteral("1012"), QStringLiteral("1013"), QStringLiteral("1014"), QStringLiteral("1015"),
                                             QStringLiteral("1016") };

} // namespace

bool KLAnnotationsContainer::isCanvas(const Object &object)
{
    return object && object->className() == u"KLCanvasObject";
}

// Unlike isCanvas(), this needs a non-null object.
bool KLAnnotationsContainer::isSpotlight(const Object &object)
{
    const QString name = object->className();
    return name == u"KLSpotlightObject" || name == u"KLSpotlightBackgroundObject";
}

qsizetype KLAnnotationsContainer::baseImageIndex() const
{
    // The first image from index 1 on counts, whatever its imageType().
    for (qsizetype i = 1; i < mAnnotations.size(); ++i) {
        if (std::dynamic_pointer_cast<KLImageObject>(mAnnotations.at(i)))
            return i;
    }
    return -1;
}

QList<KLAnnotationsContainer::Object> KLAnnotationsContainer::annotations() const
{
    QList<Object> ordered;
    ordered.reserve(count());
    const qsizetype base = baseImageIndex();
    // Spotlights go right above the base image: [canvas, image, a] with spotlight s gives canvas,
    // image, s, a. Without an image they follow the first entry, and min() covers an empty list.
    const qsizetype belowSpotlights = base >= 0 ? base + 1 : std::min<qsizetype>(1, mAnnotations.size());
    ordered.append(mAnnotations.mid(0, belowSpotlights));
    ordered.append(mSpotlightObjects);
    ordered.append(mAnnotations.mid(belowSpotlights));
    return ordered;
}

KLAnnotationsContainer::Object KLAnnotationsContainer::objectAtIndex(qsizetype index) const
{
    const QList<Object> ordered = annotations();
    return index >= 0 && index < ordered.size() ? ordered.at(index) : nullptr;
}

qsizetype KLAnnotationsContainer::indexOfObject(const Object &object) const
{
    return annotations().indexOf(object);
}

KLAnnotationsContainer::Object KLAnnotationsContainer::lastObject() const
{
    return mAnnotations.isEmpty() ? nullptr : mAnnotations.last();
}

std::shared_ptr<KLImageObject> KLAnnotationsContainer::getBaseImage() const
{
    const qsizetype base = baseImageIndex();
    // The static cast is enough, as baseImageIndex() has already checked the type.
    return base >= 0 ? std::static_pointer_cast<KLImageObject>(mAnnotations.at(base)) : nullptr;
}

bool KLAnnotationsContainer::shouldSelectObject(const Object &) const
{
    return true;
}

bool KLAnnotationsContainer::isAnnotationAtTop(const Object &object) const
{
    return object && !mAnnotations.isEmpty() && mAnnotations.last() == object && !isCanvas(object);
}

bool KLAnnotationsContainer::isAnnotationAtBottom(const Object &object) const
{
    if (!object || mAnnotations.size() < 2 || isCanvas(object))
        return false;
    const Object &first = mAnnotations.at(1);
    // With an image at index 1, the annotation directly above it is at the bottom as well: in
    // [canvas, image, a, b] both image and a qualify.
    if (std::dynamic_pointer_cast<KLImageObject>(first) && mAnnotations.size() >= 3)
        return object == first || object == mAnnotations.at(2);
    return object == first;
}

qsizetype KLAnnotationsContainer::annotationOfType(int type) const
{
    return getAnnotationOfType(type).size();
}

QList<KLAnnotationsContainer::Object> KLAnnotationsContainer::getAnnotationOfType(int type) const
{
    QList<Object> matching;
    if (type < 0 || type >= int(kTypeToolIds.size()))
        return matching;
    for (const Object &object : annotations()) {
        if (object->toolId() == kTypeToolIds[type])
            matching.append(object);
    }
    return matching;
}

void KLAnnotationsContainer::addObject(const Object &object)
{
    if (!object)
        return;
    const auto image = std::dynamic_pointer_cast<KLImageObject>(object);
    // The first base image goes to index 1 however late it is added. The list needs an entry by
    // then: in an empty one the index is clamped to 0, where baseImageIndex() does not look.
    if (image && !getBaseImage() && image->imageType() == KLImageObject::kBaseImage) {
        insertObject(object, 1);
        return;
    }
    // A paint fill is tied to the base image and kept by it; with no base image it is not added at
    // all.
    if (auto *paint = dynamic_cast<KLImageObject::PaintFill *>(object.get())) {
        if (const std::shared_ptr<KLImageObject> base = getBaseImage()) {
            paint->setBaseImageObject(base);
            base->addPaintObject(object);
        }
        return;
    }
    if (isSpotlight(object))
        mSpotlightObjects.append(object);
    else
        mAnnotations.append(object);
    addPostProcessing(object);
}

void KLAnnotationsContainer::insertObject(const Object &object, qsizetype index)
{
    if (!object)
        return;
    // The index counts within mAnnotations, without the spotlights. One out of range is clamped,
    // so -3 inserts at the front and a too large one appends.
    mAnnotations.insert(std::clamp<qsizetype>(index, 0, mAnnotations.size()), object);
    addPostProcessing(object);
}

void KLAnnotationsContainer::insertSpotlightObject(const Object &object, qsizetype index)
{
    if (!object)
        return;
    mSpotlightObjects.insert(std::clamp<qsizetype>(index, 0, mSpotlightObjects.size()), object);
    addPostProcessing(object);
}

void KLAnnotationsContainer::addPostProcessing(const Object &) {}

void KLAnnotationsContainer::removeObject(const Object &object)
{
    // removeOne() returns false when the object is not in the list, and only then are the
    // spotlights tried.
    if (!mAnnotations.removeOne(object))
        mSpotlightObjects.removeOne(object);
}

void KLAnnotationsContainer::removeObjectAtIndex(qsizetype index)
{
    // A merged index fits neither list directly, so it is turned into the object first.
    if (const Object object = objectAtIndex(index))
        removeObject(object);
}

void KLAnnotationsContainer::removeAnnotation(const Object &object)
{
    if (!object || !containsObject(object))
        return;
    // The area is marked while the object is still in the container; resetProperties() then gets
    // the list without it.
    object->updateDirtyRect();
    removeObject(object);
    object->resetProperties(mAnnotations);
}

void KLAnnotationsContainer::removeAllAnnotations()
{
    mAnnotations.clear();
    mSpotlightObjects.clear();
}

void KLAnnotationsContainer::frontObject(const Object &object)
{
    // Spotlights are not in this list, so they give -1 and stay where they are, as does the
    // topmost annotation.
    const qsizetype index = mAnnotations.indexOf(object);
    if (index < 0 || index >= mAnnotations.size() - 1)
        return;
    mAnnotations.swapItemsAt(index, index + 1);
    // After the swap this index holds the neighbour that moved down. Both objects are marked,
    // since their overlap changes.
    mAnnotations.at(index)->updateDirtyRect();
    object->updateDirtyRect();
}

void KLAnnotationsContainer::backObject(const Object &object)
{
    const qsizetype index = mAnnotations.indexOf(object);
    // Index 1 is the lowest place an annotation can sink to, so a step back never displaces the
    // entry at 0.
    if (index < 2)
        return;
    mAnnotations.swapItemsAt(index, index - 1);
    mAnnotations.at(index)->updateDirtyRect();
    object->updateDirtyRect();
}

void KLAnnotationsContainer::frontAnnotations(const QList<Object> &objects)
{
    // Goes from the last object to the first, for a list given from bottom to top. Moving a and b
    // in [canvas, a, b, d] gives [canvas, a, d, b], then [canvas, d, a, b]. The other way round, a
    // and b would merely swap places twice.
    for (auto it = objects.crbegin(); it != objects.crend(); ++it)
        frontObject(*it);
}

void KLAnnotationsContainer::backAnnotations(const QList<Object> &objects)
{
    // Forward order here, for the same reason: the lower object moves first and makes room for the
    // next.
    for (const Object &object : objects)
        backObject(object);
}

void KLAnnotationsContainer::refreshAnnotations(const QList<Object> &objects)
{
    for (const Object &object : objects)
        object->updateDirtyRect();
}
