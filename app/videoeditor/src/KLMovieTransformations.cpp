/*
 * Builds the affine transforms that carry movie project coordinates into the video editor's view.
 * The canvas is looked up from the shared engine's active document at each call, while the view's
 * bounds are kept in the object. One kind of fit keeps the aspect ratio inside a margin; the other
 * stretches the two axes independently. A canvas without area yields a default-constructed
 * transform, which keeps the divisions by its width and height from being reached.
 */
#include "app/videoeditor/KLMovieTransformations.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

namespace {

bool hasArea(const QRectF &rect)
{
    return rect.width() > 0 && rect.height() > 0;
}

} // namespace

std::shared_ptr<KLDocument> KLMovieTransformations::movieDocument()
{
    return KLEngine::sharedEngine().activeDocument();
}

QRectF KLMovieTransformations::canvasRect()
{
    const auto document = std::dynamic_pointer_cast<KLMovieDocument>(movieDocument());
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    // A missing document, one of another type, or a movie without a time manager ends up here as
    // an empty rectangle, which the transform builders then reject through hasArea.
    return manager ? manager->finalProjectBounds() : QRectF();
}

QRectF KLMovieTransformations::canvasBounds()
{
    const std::shared_ptr<KLDocument> document = movieDocument();
    // Keeps the size and drops the origin, unlike canvasRect, which returns the project bounds
    // with their own origin.
    return document ? QRectF(QPointF(), document->getCanvasRect().size()) : QRectF();
}

QRectF KLMovieTransformations::fittedRect(const QRectF &canvas, const QRectF &viewBounds)
{
    const qreal margin = KLValue::videoEditorMargin();
    return AspectFitRect(QRectF(QPointF(), canvas.size()), viewBounds.adjusted(margin, margin, -margin, -margin));
}

platform::AffineTransform KLMovieTransformations::fittingTransform(const QRectF &canvas, const QRectF &viewBounds, bool centred)
{
    if (!hasArea(canvas))
        return {};
    const QRectF fitted = fittedRect(canvas, viewBounds);
    // The canvas origin is moved to zero before scaling, so this shift is in project units.
    // stretchTransform scales first and therefore has to multiply its shift by the scale.
    platform::AffineTransform transform = platform::AffineTransform::translation(-canvas.x(), -canvas.y());
    transform.appendTransform(platform::AffineTransform::scaling(fitted.width() / canvas.width(), fitted.height() / canvas.height()));
    // Without centring, the canvas lands at the view's zero point, though its size still allows
    // for the margin.
    if (centred)
        transform.appendTransform(platform::AffineTransform::translation(fitted.x(), fitted.y()));
    return transform;
}

platform::AffineTransform KLMovieTransformations::stretchTransform(const QRectF &canvas, const QRectF &viewBounds)
{
    if (!hasArea(canvas))
        return {};
    // A 200 by 100 canvas at x 10 in a 400 by 400 view gives sx 2 and sy 4, and the shift below
    // becomes -20 in x.
    const qreal sx = viewBounds.width() / canvas.width();
    const qreal sy = viewBounds.height() / canvas.height();
    platform::AffineTransform transform = platform::AffineTransform::scaling(sx, sy);
    transform.appendTransform(platform::AffineTransform::translation(-canvas.x() * sx, -canvas.y() * sy));
    const QRectF stretched = transform.mapRect(canvas);
    const QRectF centred = rectCenteredInRect(stretched.size(), viewBounds);
    transform.appendTransform(platform::AffineTransform::translation(centred.x(), centred.y()));
    return transform;
}

platform::AffineTransform KLMovieTransformations::projectToVCSCGTransform() const
{
    return fittingTransform(canvasRect(), mViewBounds, true);
}

platform::AffineTransform KLMovieTransformations::projectToVCSWithoutCenterCGTransform() const
{
    return fittingTransform(canvasRect(), mViewBounds, false);
}

platform::AffineTransform KLMovieTransformations::cgIcsToVCSTransform() const
{
    return stretchTransform(canvasRect(), mViewBounds);
}

QRectF KLMovieTransformations::transformRect(const QRectF &rect, const platform::AffineTransform &t)
{
    // The origin is mapped as a point and the size as a vector, so translation affects the origin
    // alone. The result is not normalised: with m11 at -1 and m21 at 0, a width of 10 becomes -10.
    const QPointF origin(rect.x() * t.m11() + rect.y() * t.m21() + t.tX(), rect.x() * t.m12() + rect.y() * t.m22() + t.tY());
    const QSizeF size(rect.width() * t.m11() + rect.height() * t.m21(), rect.width() * t.m12() + rect.height() * t.m22());
    return { origin, size };
}

bool KLMovieTransformations::isDocumentLoaded(const std::shared_ptr<KLDocument> &document)
{
    // A null document counts as not loaded, and the service is not asked about it.
    return document
        && KLDocumentSerializeService::sharedService()->documentLoadState(document) == KLDocumentSerializeService::kDocumentLoaded;
}
