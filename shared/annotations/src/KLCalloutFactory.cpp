/*
 * Builds callouts from the SVG artwork in the application bundle. A type number selects a file
 * name; picture types become a callout around the whole image, while the others are split into
 * body, tail, tip and glossy picture. These parts are shifted so that the artwork starts at the
 * origin, and the shift is stored in the callout for later drawing.
 */
#include "shared/annotations/KLCalloutFactory.h"

#include "shared/annotations/KLCallout.h"
#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGImage.h"
#include "shared/svg/NSBezierPathSVGExtensions.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Geometry.h"

#include <QFile>

#include <array>

namespace geom = platform::geom;

namespace {

// The position in this list is the type number that callouts save, so reordering names would give
// stored callouts another shape.
const std::array<const char *, KLCallout::kTypeCount> kCalloutNameTable { "Rectangular", "Circular", "DottedCloud",
                                                                          "DottedCircular", "Cloud", "SharpEdged", "Bang", "Pow" };

std::shared_ptr<CSVGDocument> artworkDocument(const QString &path)
{
    QFile file(path);
    // An empty path, a file that does not open and data that does not parse all end in a null
    // document, which calloutFromArtwork turns into an empty callout.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    platform::Result<std::shared_ptr<CSVGDocument>> document = CSVGDocument::documentWithData(file.readAll());
    return document ? document.value() : nullptr;
}

platform::BezierPath pathWithID(const std::shared_ptr<CSVGDocument> &document, const QString &identifier)
{
    // An identifier that is not found becomes an empty path, so artwork without a tail needs no
    // special case.
    return NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document, identifier).value_or(platform::BezierPath());
}

std::shared_ptr<KLCallout> calloutFromArtwork(const std::shared_ptr<CSVGDocument> &document)
{
    auto callout = std::make_shared<KLCallout>();
    if (!document)
        return callout;
    platform::BezierPath body = pathWithID(document, QStringLiteral("body"));
    platform::BezierPath tail = pathWithID(document, QStringLiteral("tail"));
    const std::optional<platform::BezierPath> tip
        = NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document, QStringLiteral("tailtip"));
    QRectF artwork;
    for (const platform::BezierPath *path : { &body, &tail }) {
        // Empty paths are skipped so that their bounds have no part in the artwork's extent.
        if (!path->isEmpty())
            artwork = geom::unionRect(artwork, path->bounds());
    }
    // Artwork whose extent starts at (10, 20) is moved by (-10, -20), so a tip centred at (15, 20)
    // ends at (5, 0).
    const platform::AffineTransform normalization = platform::AffineTransform::translation(-artwork.x(), -artwork.y());
    body.transformUsingAffineTransform(normalization);
    tail.transformUsingAffineTransform(normalization);
    const QPointF pivot = body.isEmpty() ? QPointF() : body.bounds().center();
    callout->setBody(body);
    callout->setTail(tail);
    callout->setPivot(pivot);
    // Without a tip element, the tip is placed level with the pivot's x at y = 0, the edge where
    // the shifted artwork begins.
    callout->setTailTip(tip ? normalization.transformPoint(tip->bounds().center()) : QPointF(pivot.x(), 0.0));
    callout->setNormalizationTransform(normalization);
    // The glossy picture keeps its original coordinates; the callout applies the stored
    // normalization when it draws it.
    callout->setGlossyBody(CSVGImage::imageWithDocument(document, QStringLiteral("glossy_body")));
    callout->setSize(artwork.size());
    return callout;
}

} // namespace

QString KLCalloutFactory::artworkName(int type)
{
    if (type < 0 || type >= KLCallout::kTypeCount)
        return {};
    return QString::fromLatin1(kCalloutNameTable[std::size_t(type)]);
}

std::shared_ptr<KLCallout> KLCalloutFactory::createCallout(int type)
{
    const QString name = artworkName(type);
    if (name.isEmpty())
        return std::make_shared<KLCallout>();
    const QString path = platform::Bundle::mainBundle().pathForResource(name, QStringLiteral("svg"));
    if (KLCallout::isPictureType(type)) {
        std::shared_ptr<const CSVGImage> picture = CSVGImage::imageWithContentsOfFile(path);
        return std::make_shared<KLCallout>(std::move(picture));
    }
    return calloutFromArtwork(artworkDocument(path));
}
