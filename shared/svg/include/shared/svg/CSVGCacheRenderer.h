#pragma once

#include "shared/svg/CRenderCollection.h"
#include "shared/svg/CSVGQuartzRenderer.h"

#include <memory>
#include <vector>

// The renderer that records instead of drawing: every finished path and
// text becomes a render object holding the style in force (the element's
// own style object) and the full transform to the output, and each group
// becomes a collection, added to its parent when the group ends.
//
// Paint servers are made ready while recording, so a gradient whose
// properties cannot be read ends the recording rather than a later drawing.
class CSVGCacheRenderer : public CSVGQuartzRenderer
{
public:
    CSVGCacheRenderer();
    ~CSVGCacheRenderer() override;

    // A renderer holding a copy of the recording (styles and paint servers
    // copied too).
    std::unique_ptr<CSVGCacheRenderer> copy() const;

    CRenderCollection &rootRenderObject() { return *mRootObject; }
    const CRenderCollection &rootRenderObject() const { return *mRootObject; }

    void startRendering() override;
    void renderText(const QString &text, const QPointF &point) override;
    void beginRenderingGroup() override;
    // Must follow a matching beginRenderingGroup().
    void finishRenderingGroup() override;

protected:
    void _drawCGPath(const platform::BezierPath &path) override;
    void _drawShape(const platform::Shape &shape) override;

private:
    CRenderCollection &currentCollection();
    void record(std::unique_ptr<CRenderObject> object);

    std::vector<std::unique_ptr<CRenderCollection>> mCollectionStack;
    std::unique_ptr<CRenderCollection> mRootObject;
};
