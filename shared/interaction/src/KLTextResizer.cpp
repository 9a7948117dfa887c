/*
 * Keeps a text annotation's font in step with its width during a resize drag; other annotations
 * get the base behaviour alone.
 */
#include "shared/interaction/KLTextResizer.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLTextEditing.h"

void KLTextResizer::mouseDragged(const platform::Event &event)
{
    const KLAnnotationObject annotation = textObject();
    auto *text = dynamic_cast<KLTextEditing *>(annotation.get());
    if (!text) {
        KLAnnotationResizer::mouseDragged(event);
        return;
    }
    // Read before the base call, which may change the size.
    const qreal oldWidth = annotation->size().width();
    const qreal oldFontSize = text->fontSize();
    KLAnnotationResizer::mouseDragged(event);
    if (oldWidth == 0.0)
        return;
    // Font 12 at width 100, dragged to 150, becomes 18.
    const qreal fontSize = oldFontSize * annotation->size().width() / oldWidth;
    if (fontSize >= kMinimumFontSize && fontSize <= kMaximumFontSize && fontSize != oldFontSize)
        text->changeFontSize(fontSize);
}
