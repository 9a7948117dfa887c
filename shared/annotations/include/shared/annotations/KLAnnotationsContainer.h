#pragma once

#include "shared/annotations/KLAnnotationsContainerInterface.h"

#include <QString>

class KLImageObject;

// The annotations of one canvas in z-order, bottom first. Three things the
// rest of the system sees as one list are kept apart: the canvas at the very
// bottom (index 0 of the main list), the base image directly above it (the
// first image object from index 1 on), and the spotlight objects, which lie
// above the base image and below every ordinary annotation. Paint fills are
// not kept at all: they belong to the base image.
//
// The z-order answered by annotations(): the canvas; the objects from index 1
// up to the base image; the spotlight objects; the rest of the main list.
// Indices of annotations() and of the main list agree while there are no
// spotlight objects. Main thread only.
class KLAnnotationsContainer : public KLAnnotationsContainerInterface
{
public:
    QList<Object> annotations() const override;
    qsizetype count() const { return mAnnotations.size() + mSpotlightObjects.size(); }
    // In annotations(); null, and −1, outside it.
    Object objectAtIndex(qsizetype index) const;
    qsizetype indexOfObject(const Object &object) const;
    bool containsObject(const Object &object) const { return indexOfObject(object) >= 0; }
    // The topmost object of the main list.
    Object lastObject() const;
    std::shared_ptr<KLImageObject> getBaseImage() const;
    static bool isCanvas(const Object &object);
    // Whether select-all and invert-selection take the object; always here.
    virtual bool shouldSelectObject(const Object &object) const;
    bool isAnnotationAtTop(const Object &object) const override;
    bool isAnnotationAtBottom(const Object &object) const override;
    // How many annotations, and which, were made with the tool of a type:
    // 0 pencil, 1 text, 2 shape, 3 callout, 4 arrows, 5 lines, 6 blur,
    // 7 marquee, 8 crop, 9 spotlight, 10 marker, 11 numbering.
    qsizetype annotationOfType(int type) const;
    QList<Object> getAnnotationOfType(int type) const;

    // Adds an object where it belongs: the captured picture above the canvas,
    // a paint fill to the base image, a spotlight to the spotlight list,
    // anything else on top.
    void addObject(const Object &object);
    void addAnnotation(const Object &object) override { addObject(object); }
    // At an index of the main list (kept within it).
    void insertObject(const Object &object, qsizetype index) override;
    // Called with every object added or inserted; nothing here.
    virtual void addPostProcessing(const Object &object);
    void removeObject(const Object &object);
    void removeObjectAtIndex(qsizetype index) override;
    // Invalidates the object, removes it and lets it reset what depends on
    // the objects that remain (numbering).
    void removeAnnotation(const Object &object) override;
    void removeAllAnnotations();
    // One place up or down the main list; nothing ever moves below index 1.
    void frontObject(const Object &object);
    void backObject(const Object &object);
    // As a block: the last first up, the first first down.
    void frontAnnotations(const QList<Object> &objects) override;
    void backAnnotations(const QList<Object> &objects) override;
    void refreshAnnotations(const QList<Object> &objects);

protected:
    static bool isSpotlight(const Object &object);
    qsizetype spotlightCount() const { return mSpotlightObjects.size(); }
    // At an index of the spotlight list (kept within it).
    void insertSpotlightObject(const Object &object, qsizetype index);

private:
    qsizetype baseImageIndex() const;

    QList<Object> mAnnotations;
    QList<Object> mSpotlightObjects;
};
