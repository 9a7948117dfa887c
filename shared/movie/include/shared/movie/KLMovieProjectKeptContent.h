#pragma once

#include "platform/foundation/XmlElement.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

class KLTimelineObject;

// What a project file held that this version does not interpret, kept as
// whole trees so that every save writes it back unchanged and where it
// stood: elements directly under "MovieElements" (after the element they
// followed), elements inside one of its containers (after the same number
// of the container's own children), elements inside the element of a
// timeline object (after the object's own content, for as long as the
// object lives), and annotations of classes this program does not know
// (first in their container). Attributes this version does not interpret
// stay on their objects (KLTimelineObject::inCompatibleProperties()).
class KLMovieProjectKeptContent
{
public:
    using Element = std::shared_ptr<platform::XmlElement>;

    struct Placed
    {
        QString parent;       // "MovieElements" or the container's name
        QString afterElement; // under "MovieElements": the child it followed; empty for the first
        qsizetype afterCount; // in a container: how many of its own children came before it
        Element element;
    };

    void keepInProject(const QString &afterElement, const Element &element);
    void keepInContainer(const QString &container, qsizetype afterCount, const Element &element);
    void keepInObject(const std::shared_ptr<KLTimelineObject> &object, const Element &element);
    void keepAnnotation(const Element &element) { mAnnotations.append(element); }
    // The attributes of "MovieElements" itself (this version writes none).
    void keepProjectAttributes(const platform::XmlAttributes &attributes) { mProjectAttributes = attributes; }
    const platform::XmlAttributes &projectAttributes() const { return mProjectAttributes; }

    // Under "MovieElements", in reading order.
    QList<Placed> projectElements() const;
    QList<Placed> containerElements(const QString &container) const;
    // Of an object still alive; nothing once it is gone.
    QList<Element> objectElements(const KLTimelineObject &object) const;
    QList<Element> annotations() const { return mAnnotations; }
    bool isEmpty() const
    {
        return mPlaced.isEmpty() && mObjectElements.empty() && mAnnotations.isEmpty() && mProjectAttributes.isEmpty();
    }

private:
    QList<Placed> mPlaced;
    std::map<std::weak_ptr<KLTimelineObject>, QList<Element>, std::owner_less<std::weak_ptr<KLTimelineObject>>> mObjectElements;
    QList<Element> mAnnotations;
    platform::XmlAttributes mProjectAttributes;
};
