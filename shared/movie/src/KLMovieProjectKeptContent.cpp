/*
 * Remembers XML content the model has no place for, together with where it stood, so that it can
 * be asked for again by place. Project and container elements share one list, told apart by the
 * parent's name; elements inside a timeline object are filed under that object.
 */
#include "shared/movie/KLMovieProjectKeptContent.h"

#include "shared/movie/KLTimelineObject.h"

namespace {

const QString kProjectElementName = QStringLiteral("MovieElements");

} // namespace

void KLMovieProjectKeptContent::keepInProject(const QString &afterElement, const Element &element)
{
    // The place is given by the name of the sibling before it, so the count stays 0; in other
    // containers the count is used and the name is empty.
    mPlaced.append({ kProjectElementName, afterElement, 0, element });
}

void KLMovieProjectKeptContent::keepInContainer(const QString &container, qsizetype afterCount, const Element &element)
{
    mPlaced.append({ container, QString(), afterCount, element });
}

void KLMovieProjectKeptContent::keepInObject(const std::shared_ptr<KLTimelineObject> &object, const Element &element)
{
    mObjectElements[object].append(element);
}

QList<KLMovieProjectKeptContent::Placed> KLMovieProjectKeptContent::projectElements() const
{
    return containerElements(kProjectElementName);
}

QList<KLMovieProjectKeptContent::Placed> KLMovieProjectKeptContent::containerElements(const QString &container) const
{
    QList<Placed> found;
    // Returned in the order of keeping, which preserves the order of neighbours with the same
    // place.
    for (const Placed &placed : mPlaced)
        if (placed.parent == container)
            found.append(placed);
    return found;
}

QList<KLMovieProjectKeptContent::Element> KLMovieProjectKeptContent::objectElements(const KLTimelineObject &object) const
{
    // A const object still lives in a shared_ptr: the model holds its objects so.
    const auto found = mObjectElements.find(std::const_pointer_cast<KLTimelineObject>(object.shared_from_this()));
    // An object with nothing kept gives an empty list, and the lookup adds no entry for it.
    return found == mObjectElements.end() ? QList<Element>() : found->second;
}
