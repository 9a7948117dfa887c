#pragma once

#include <QList>

#include <memory>

class KLDrawableObject;

// What editing sessions ask of the annotations they edit: the objects in
// z-order (bottom first) and, where the container allows it, the changes of
// that order. The changes do nothing unless a container answers them.
class KLAnnotationsContainerInterface
{
public:
    using Object = std::shared_ptr<KLDrawableObject>;

    virtual ~KLAnnotationsContainerInterface() = default;

    virtual QList<Object> annotations() const = 0;

    virtual void addAnnotation(const Object &) {}
    virtual void removeAnnotation(const Object &) {}
    // An index of the container's own list (see the container).
    virtual void insertObject(const Object &, qsizetype) {}
    // An index of annotations().
    virtual void removeObjectAtIndex(qsizetype) {}
    virtual void frontAnnotations(const QList<Object> &) {}
    virtual void backAnnotations(const QList<Object> &) {}
    virtual bool isAnnotationAtTop(const Object &) const { return false; }
    virtual bool isAnnotationAtBottom(const Object &) const { return false; }
};
