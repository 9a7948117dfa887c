/*
 * Records a document's drawing once through a cache renderer and replays it into the current
 * graphics context on request. record renders the root or one named element into mSVGRenderer and
 * takes the size from the root's view box. drawInRect and draw differ only in placement: both end
 * in drawPlaced, which tries the pixel cache before painting the recording.
 */
#include "shared/svg/CSVGImage.h"

#include "shared/svg/CSVGRootElement.h"
#include "shared/svg/SVGError.h"

#include "SVGLog.h"
#include "SVGPixelCache.h"

using platform::GraphicsContext;

CSVGImage::CSVGImage()
    : mSVGRenderer(std::make_unique<CSVGCacheRenderer>()), mPixelCache(std::make_unique<SVGPixelCache>())
{
}

CSVGImage::~CSVGImage() = default;

// The document is shared, while the recording is copied and the pixel cache starts anew, so the
// two images don't share cached pixels.
CSVGImage::CSVGImage(const CSVGImage &other)
    : mSVGDocument(other.mSVGDocument),
      mSVGRenderer(other.mSVGRenderer->copy()),
      mSize(other.mSize),
      mAngle(other.mAngle),
      mPixelCache(std::make_unique<SVGPixelCache>())
{
}

std::shared_ptr<CSVGDocument> CSVGImage::documentFromFile(const QString &path)
{
    platform::Result<std::shared_ptr<CSVGDocument>> document = CSVGDocument::documentWithContentsOfFile(path);
    if (!document) {
        qCWarning(lcSVG).noquote() << "No artwork from" << path << ":"
                                   << document.error().localizedDescription();
        return nullptr;
    }
    return std::move(document).value();
}

std::unique_ptr<CSVGImage> CSVGImage::imageWithDocument(std::shared_ptr<CSVGDocument> document,
                                                        const QString &identifier)
{
    return make<CSVGImage>(std::move(document), identifier);
}

std::unique_ptr<CSVGImage> CSVGImage::imageWithContentsOfFile(const QString &path,
                                                              const QString &identifier)
{
    return make<CSVGImage>(documentFromFile(path), identifier);
}

std::unique_ptr<CSVGImage> CSVGImage::copy() const
{
    return std::unique_ptr<CSVGImage>(new CSVGImage(*this));
}

bool CSVGImage::record(std::shared_ptr<CSVGDocument> document, const QString &identifier)
{
    CSVGRootElement *root = document ? document->rootSVGElement() : nullptr;
    if (!root)
        return false;
    try {
        // A null identifier means the whole document. An unknown one leaves element null: the
        // recording then holds no element, yet record still succeeds.
        CSVGElement *element = identifier.isNull() ? root : document->elementWithId(identifier);
        mSize = root->viewBox().size();
        mSVGRenderer->setSize(mSize);
        mSVGRenderer->startRendering();
        // Calls render directly, so the steps of renderElement (active check, count, own transform
        // and style) are left out for this outermost element.
        if (element)
            element->render(*mSVGRenderer);
        mSVGRenderer->finishRendering();
    } catch (const SVGError &error) {
        qCWarning(lcSVG).noquote() << "Malformed artwork:" << error.message();
        return false;
    }
    mSVGDocument = std::move(document);
    return true;
}

void CSVGImage::drawInRect(const QRectF &rect) const
{
    GraphicsContext *context = GraphicsContext::current();
    // An empty size would mean dividing by zero in the scale below.
    if (!context || mSize.isEmpty())
        return;
    platform::AffineTransform placement;
    // The last call acts on points first. For a 100 by 50 recording drawn at (10, 20) in 200 by
    // 100, the point (50, 25) scales to (100, 50), moves to (0, 0), stays there under rotation and
    // lands on (110, 70), the centre of the rectangle.
    placement.translate(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    placement.rotateByDegrees(mAngle);
    placement.translate(-rect.width() / 2, -rect.height() / 2);
    placement.scale(rect.width() / mSize.width(), rect.height() / mSize.height());
    drawPlaced(*context, placement);
}

void CSVGImage::draw() const
{
    if (GraphicsContext *context = GraphicsContext::current())
        drawPlaced(*context, platform::AffineTransform());
}

void CSVGImage::drawPlaced(GraphicsContext &context, const platform::AffineTransform &placement) const
{
    CRenderCollection &recording = mSVGRenderer->rootRenderObject();
    if (mPixelCache->draw(context, placement.toQTransform(), recording))
        return;
    context.saveGraphicsState();
    context.concat(placement);
    recording.paint(context);
    context.restoreGraphicsState();
}
