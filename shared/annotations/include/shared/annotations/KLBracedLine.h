#pragma once

#include "shared/annotations/KLLineObject.h"

// A curly, round or square brace that the user places, sizes and turns like
// a shape, with the standard handles. Its path is built in the unit square
// and placed by the object's transform.
class KLBracedLine : public KLLineObject
{
public:
    QString className() const override;
    void initCurlyBracedLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                    std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    void initRoundBracedLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                    std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    void initSquareBracedLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                     std::shared_ptr<KLDrawingViewLayer> selectionLayer);

    // Open paths from (x, y + h) to (x, y) with their tip on the right edge
    // at half the height (y grows upwards).
    static platform::BezierPath curlyBracedPath(const QRectF &rect);
    // Its curves are 0.8 (an absolute length) short of the right edge at
    // the top and bottom: 80 % of the unit square the braces are built in.
    static platform::BezierPath roundBracePathInRect(const QRectF &rect);
    static platform::BezierPath squareBracePathInRect(const QRectF &rect);

    QRectF bounds() const override;

private:
    void initBracedLine(std::shared_ptr<KLDrawingViewLayer> layer, std::shared_ptr<KLDrawingViewLayer> selectionLayer,
                        const platform::BezierPath &brace);
};
