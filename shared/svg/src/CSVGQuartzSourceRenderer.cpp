/*
 * Writes C++ drawing code as text instead of drawing. The overrides append blocks to mSource, and
 * those for starting, finishing and transforms also run the base version, which keeps the
 * inherited stacks in step with the transformStack of the written code. Rectangles and ellipses
 * share transcribeShape, which writes the path and then lets _drawCGPath add the colours and paint
 * calls.
 */
#include "shared/svg/CSVGQuartzSourceRenderer.h"

#include "shared/svg/CSVGStyle.h"

#include <initializer_list>

namespace {

// The numbers in the C library's %g form, separated by ", ".
QString numbers(std::initializer_list<double> values)
{
    // %g keeps six significant digits and drops trailing zeros: 0.5 stays "0.5", 100.0 becomes
    // "100" and 0.12345678 becomes "0.123457".
    QStringList texts;
    for (double value : values)
        texts.append(QString::asprintf("%g", value));
    return texts.join(QStringLiteral(", "));
}

QString colorArguments(const QColor &color)
{
    // Components run from 0 to 1, so opaque red gives "1, 0, 0, 1".
    return numbers({ color.redF(), color.greenF(), color.blueF(), color.alphaF() });
}

} // namespace

void CSVGQuartzSourceRenderer::startRendering()
{
    CSVGRenderer::startRendering();
    // The same flip as the base class puts on its own stack; a height of 100 is written as
    // translate(0, -100). The text is added to what mSource already holds.
    mSource += QStringLiteral("// Start Rendering\n"
                              "std::vector<platform::AffineTransform> transformStack(1);\n"
                              "transformStack.back().scale(1.0, -1.0);\n"
                              "transformStack.back().translate(0, -%1);\n\n")
                   .arg(numbers({ size().height() }));
}

void CSVGQuartzSourceRenderer::finishRendering()
{
    CSVGRenderer::finishRendering();
    mSource += QStringLiteral("// Finish Rendering\n\n");
}

void CSVGQuartzSourceRenderer::pushTransform(const platform::AffineTransform &transform)
{
    CSVGRenderer::pushTransform(transform);
    // The element's own transform is written, not the combined one, because the written code does
    // the combining with the top of its stack.
    mSource += QStringLiteral("// Push Transform\n"
                              "platform::AffineTransform transform(%1);\n"
                              "transform.appendTransform(transformStack.back());\n"
                              "transformStack.push_back(transform);\n\n")
                   .arg(numbers({ transform.m11(), transform.m12(), transform.m21(), transform.m22(),
                                  transform.tX(), transform.tY() }));
}

void CSVGQuartzSourceRenderer::popTransform()
{
    CSVGRenderer::popTransform();
    mSource += QStringLiteral("// Pop Transform\ntransformStack.pop_back();\n\n");
}

void CSVGQuartzSourceRenderer::renderRect(const QRectF &rect)
{
    transcribeShape(QStringLiteral("renderRect"), rect, QStringLiteral("appendRect"));
}

void CSVGQuartzSourceRenderer::renderEllipseAt(const QPointF &center, const QSizeF &size)
{
    // The written code wants a rectangle: centre (50, 40) with size 20 by 10 becomes "40, 35, 20,
    // 10".
    const QPointF origin = center - QPointF(size.width() / 2, size.height() / 2);
    transcribeShape(QStringLiteral("renderEllipse"), QRectF(origin, size),
                    QStringLiteral("appendOvalInRect"));
}

void CSVGQuartzSourceRenderer::transcribeShape(const QString &name, const QRectF &rect,
                                               const QString &append)
{
    // All three arguments go in by one call, so a percent sign in one of them can't be taken for a
    // marker by a later replacement.
    mSource += QStringLiteral("// %1\n"
                              "platform::BezierPath path;\n"
                              "const platform::AffineTransform matrix = transformStack.back();\n"
                              "const QRectF rect(%2);\n"
                              "path.%3(rect);\n"
                              "path.transformUsingAffineTransform(matrix);\n\n")
                   .arg(name, numbers({ rect.x(), rect.y(), rect.width(), rect.height() }), append);
    _drawCGPath();
}

void CSVGQuartzSourceRenderer::_drawCGPath()
{
    const std::shared_ptr<CSVGStyle> style = peekStyle();
    // Without a style the path has been written, but no colours or paint calls follow it.
    if (!style)
        return;
    renderStyle(*style);
    const bool fills = style->fill().has_value();
    const bool strokes = style->stroke().has_value();
    mSource += QStringLiteral("// Draw Path\n");
    // A fill alone gives fillPath, a stroke alone strokePath, and both give the two in that order.
    // With neither set, both tests pass and both calls are written.
    if (fills || !strokes)
        mSource += QStringLiteral("context.fillPath(path);\n");
    if (strokes || !fills)
        mSource += QStringLiteral("context.strokePath(path);\n");
    mSource += QStringLiteral("\n");
}

void CSVGQuartzSourceRenderer::renderStyle(const CSVGStyle &style)
{
    mSource += QStringLiteral("// renderStyle\n");
    // A colour that isn't set writes no line, so the written code goes on with the one its context
    // already has.
    if (style.stroke())
        mSource += QStringLiteral("context.setStrokeColor(%1);\n").arg(colorArguments(*style.stroke()));
    if (style.fill())
        mSource += QStringLiteral("context.setFillColor(%1);\n").arg(colorArguments(*style.fill()));
    mSource += QStringLiteral("\n");
}
