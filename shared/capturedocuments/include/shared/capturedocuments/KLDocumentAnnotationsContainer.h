#pragma once

#include "shared/annotations/KLAnnotationsContainer.h"

#include <functional>

// The annotations of an image document. Insertion takes an index of the
// z-order the container presents (canvas, annotations up to the base image,
// spotlight objects, the other annotations), so that an object removed and
// inserted again at its old index stands where it stood.
//
// Whoever edits the annotations (the document itself, the editor's session
// through the container) is seen by the change handler: it is told of every
// object added or removed, except those a load appends.
class KLDocumentAnnotationsContainer : public KLAnnotationsContainer
{
public:
    using ChangeHandler = std::function<void(const Object &object, bool added)>;

    explicit KLDocumentAnnotationsContainer(ChangeHandler changed = {}) : mChanged(std::move(changed)) {}

    void insertObject(const Object &object, qsizetype index) override;
    void addPostProcessing(const Object &object) override;
    void removeAnnotation(const Object &object) override;
    void removeObjectAtIndex(qsizetype index) override;
    // Adds an object read from the bundle without telling the handler.
    void appendLoadedObject(const Object &object);

private:
    ChangeHandler mChanged;
    bool mLoading = false;
};
