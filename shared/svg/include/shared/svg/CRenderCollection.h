#pragma once

#include "shared/svg/CRenderObject.h"

#include <memory>
#include <vector>

// Recorded drawing steps painted in order under the collection's transform
// (the identity for every collection a recording makes).
class CRenderCollection : public CRenderObject
{
public:
    CRenderCollection();
    ~CRenderCollection() override;

    // A copy of each step.
    std::unique_ptr<CRenderObject> copy() const override;

    void addRenderObject(std::unique_ptr<CRenderObject> object);
    const std::vector<std::unique_ptr<CRenderObject>> &renderObjects() const { return mRenderObjects; }

    void paint(platform::GraphicsContext &context) override;
    std::optional<QRectF> paintedBounds() const override;

private:
    CRenderCollection(const CRenderCollection &other);
    void paintObjects(platform::GraphicsContext &context);

    std::vector<std::unique_ptr<CRenderObject>> mRenderObjects;
};
