/*
 * Draws the small icon that stands for an annotation in a timeline stack, choosing the image by
 * the annotation's kind.
 */
#include "app/timeline/QFTimelineStackElement.h"

#include "app/timeline/KLAnnotationCellAppearance.h"
#include "app/timeline/KLMovieTimelineCell.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/graphics/GraphicsContext.h"

QString QFTimelineStackElement::annotationImage() const
{
    const auto *annotation = mRepresentedObject ? dynamic_cast<const KLMovieAnnotation *>(mRepresentedObject->representedObject().get()) : nullptr;
    QString kind = annotation ? KLAnnotationCellAppearance::kindOf(annotation->toolId(), annotation->annotation().get()) : QString();
    // Objects that are no annotation, and annotations without a kind, share the text icon. "Text"
    // is mapped to lower case as well, so these cases end as "StackView_text".
    if (kind.isEmpty() || kind == QLatin1String("Text"))
        kind = QStringLiteral("text");
    return QStringLiteral("StackView_") + kind;
}

void QFTimelineStackElement::drawInRect(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    KLInterfaceImages::imageNamed(annotationImage()).drawInRect(QRectF(rect.x(), (rect.height() - kIconSide) * 0.5, kIconSide, kIconSide));
    context->restoreGraphicsState();
}
