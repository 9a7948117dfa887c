/*
 * Records drawing calls as a tree of render objects that can be copied and painted later. Each
 * shape or text takes the style and transform on top of the renderer's stacks at that moment, then
 * joins the innermost open group, or the root when none is open. A group reaches its parent only
 * when it is finished, so each begin needs its finish.
 */
#include "shared/svg/CSVGCacheRenderer.h"

#include "shared/svg/CRenderPath.h"
#include "shared/svg/CRenderText.h"
#include "shared/svg/CSVGPaintServer.h"
#include "shared/svg/CSVGStyle.h"

CSVGCacheRenderer::CSVGCacheRenderer() : mRootObject(std::make_unique<CRenderCollection>()) {}

CSVGCacheRenderer::~CSVGCacheRenderer() = default;

std::unique_ptr<CSVGCacheRenderer> CSVGCacheRenderer::copy() const
{
    auto renderer = std::make_unique<CSVGCacheRenderer>();
    renderer->setSize(size());
    // The cast holds because a collection's copy() creates a collection; release() hands its
    // ownership to the new renderer.
    renderer->mRootObject.reset(static_cast<CRenderCollection *>(mRootObject->copy().release()));
    return renderer;
}

void CSVGCacheRenderer::startRendering()
{
    CSVGQuartzRenderer::startRendering();
    // Groups left open by a rendering that ended early must not receive the objects of the next
    // one.
    mCollectionStack.clear();
}

void CSVGCacheRenderer::renderText(const QString &text, const QPointF &point)
{
    auto object = std::make_unique<CRenderText>();
    object->setText(text);
    object->setLocation(point);
    record(std::move(object));
}

void CSVGCacheRenderer::beginRenderingGroup()
{
    mCollectionStack.push_back(std::make_unique<CRenderCollection>());
}

void CSVGCacheRenderer::finishRenderingGroup()
{
    Q_ASSERT(!mCollectionStack.empty());
    if (mCollectionStack.empty())
        return;
    std::unique_ptr<CRenderCollection> group = std::move(mCollectionStack.back());
    // The group leaves the stack before currentCollection() is asked, so that the answer is its
    // parent and not the emptied slot.
    mCollectionStack.pop_back();
    currentCollection().addRenderObject(std::move(group));
}

void CSVGCacheRenderer::_drawCGPath(const platform::BezierPath &path)
{
    // Kept in the painter's form too, so that drawing does not convert it
    // again.
    _drawShape(platform::Shape::bezierPath(path));
}

void CSVGCacheRenderer::_drawShape(const platform::Shape &shape)
{
    record(std::make_unique<CRenderPath>(shape));
}

CRenderCollection &CSVGCacheRenderer::currentCollection()
{
    return mCollectionStack.empty() ? *mRootObject : *mCollectionStack.back();
}

void CSVGCacheRenderer::record(std::unique_ptr<CRenderObject> object)
{
    const std::shared_ptr<CSVGStyle> style = peekStyle();
    if (style && style->paintServer())
        style->paintServer()->prepare();
    object->setStyle(style);
    object->setTransform(peekTransform());
    currentCollection().addRenderObject(std::move(object));
}
