/*
 * Draws an element's text at the point given by its x and y attributes, after adding the text's
 * length to the renderer's segment count.
 */
#include "shared/svg/CSVGTextElement.h"

#include "shared/svg/CSVGRenderer.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGTextElement, "text");

void CSVGTextElement::render(CSVGRenderer &renderer)
{
    const QString text = stringValue();
    renderer.countRenderedSegments(text.size());
    renderer.renderText(text,
                        QPointF(numberAttribute(QStringLiteral("x")), numberAttribute(QStringLiteral("y"))));
}
