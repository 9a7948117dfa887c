#pragma once

#include "shared/svg/CSVGRenderer.h"

#include <QString>

// A renderer that draws nothing and writes a transcript instead: for each
// rendering step it keeps, a block of statements of the drawing layer's
// interface that would perform it, opened by a comment naming the step and
// closed by an empty line. Rectangles, ellipses, transforms and styles are
// transcribed; other shapes, text and groups are not. The transcript is for
// reading, not for compiling.
class CSVGQuartzSourceRenderer : public CSVGRenderer
{
public:
    const QString &source() const { return mSource; }
    void setSource(const QString &source) { mSource = source; }

    void startRendering() override;
    void finishRendering() override;
    void pushTransform(const platform::AffineTransform &transform) override;
    void popTransform() override;
    void renderRect(const QRectF &rect) override;
    void renderEllipseAt(const QPointF &center, const QSizeF &size) override;
    void renderStyle(const CSVGStyle &style) override;

private:
    // The statements that fill and stroke `path` with the style in force.
    void _drawCGPath();
    void transcribeShape(const QString &name, const QRectF &rect, const QString &append);

    QString mSource;
};
