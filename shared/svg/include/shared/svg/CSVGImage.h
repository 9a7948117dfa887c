#pragma once

#include "shared/svg/CSVGCacheRenderer.h"
#include "shared/svg/CSVGDocument.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class SVGPixelCache;

// An artwork, or one element of it, recorded once and drawn from the
// recording into any rectangle at any rotation. Making it reads the
// document; drawing never does.
//
// Drawing into pixels at full alpha, without shadow and with normal
// blending keeps the pixels it drew and places them again while the scale,
// rotation, sub-pixel position, visible area and styles stay the same.
//
// The recording holds the elements' own style objects, so recolouring an
// image that was not copied (CSVGTemplate) changes the document's styles
// too; a copy holds copies of every style and is independent.
class CSVGImage
{
public:
    virtual ~CSVGImage();

    // The image of the element with identifier, or of the whole artwork
    // for a null identifier, sized as the root's view box. The chosen
    // element draws without its own transform and style (its descendants
    // draw in full); an identifier that names nothing gives an image that
    // draws nothing. Null for a null document, a root that is not "svg" or
    // malformed artwork (logged).
    static std::unique_ptr<CSVGImage> imageWithDocument(std::shared_ptr<CSVGDocument> document,
                                                        const QString &identifier = {});
    // The same for a file; null when it cannot be read or parsed (logged).
    static std::unique_ptr<CSVGImage> imageWithContentsOfFile(const QString &path,
                                                              const QString &identifier = {});

    CSVGImage(const CSVGImage &other);
    CSVGImage &operator=(const CSVGImage &) = delete;
    // An independent image with the same document.
    std::unique_ptr<CSVGImage> copy() const;

    QSizeF size() const { return mSize; }
    // Degrees, counter-clockwise in the y-up output, about the centre of
    // the rectangle drawn into.
    double rotationAngle() const { return mAngle; }
    void setRotationAngle(double degrees) { mAngle = degrees; }
    const CSVGCacheRenderer &renderer() const { return *mSVGRenderer; }

    // Draws into the current graphics context, stretched to fill rect (the
    // aspect ratio is not kept) and turned by the rotation angle.
    void drawInRect(const QRectF &rect) const;
    // Draws into the current graphics context at the image's own
    // coordinates, (0, 0) to size().
    void draw() const;

protected:
    CSVGImage();
    // Records the artwork; false when it cannot be made.
    bool record(std::shared_ptr<CSVGDocument> document, const QString &identifier);
    // The document of an artwork file; null (logged) when it cannot be read.
    static std::shared_ptr<CSVGDocument> documentFromFile(const QString &path);
    template<typename Image>
    static std::unique_ptr<Image> make(std::shared_ptr<CSVGDocument> document,
                                       const QString &identifier)
    {
        std::unique_ptr<Image> image(new Image);
        if (!image->record(std::move(document), identifier))
            return nullptr;
        return image;
    }

    CSVGCacheRenderer &recording() { return *mSVGRenderer; }

private:
    void drawPlaced(platform::GraphicsContext &context, const platform::AffineTransform &placement) const;

    std::shared_ptr<CSVGDocument> mSVGDocument;
    std::unique_ptr<CSVGCacheRenderer> mSVGRenderer;
    QSizeF mSize;
    double mAngle = 0.0;
    mutable std::unique_ptr<SVGPixelCache> mPixelCache;
};
