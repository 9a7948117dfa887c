// Annotation XML (an "AnnotationContainer" as documents hold it): what is read
// writes again, reads back to what it wrote, and is drawn and hit-tested.
#include "FuzzSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLAnnotationReader.h"
#include "shared/documents/KLXmlWriter.h"

#include "platform/foundation/XmlParser.h"
#include "platform/graphics/BitmapContext.h"

namespace {

using Annotations = QList<std::shared_ptr<KLDrawableObject>>;

// Annotations gathered before a parse error are returned too, so the caller has to look at `error`
// before it uses them.
Annotations read(const QByteArray &xml, platform::Error *error)
{
    platform::XmlParser parser(xml);
    KLAnnotationReader reader(kDocumentVersion);
    parser.setDelegate(&reader);
    *error = parser.parse();
    return reader.annotations();
}

QByteArray written(const Annotations &annotations)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element container = writer.createElement(QStringLiteral("AnnotationContainer"));
    for (const std::shared_ptr<KLDrawableObject> &annotation : annotations)
        annotation->writeAnnotationElement(writer, container);
    return writer.xmlDataWithRootElement(container);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::Error error;
    const Annotations annotations = read(fuzz::bytes(data, size), &error);
    // Input that does not parse is an ordinary outcome, not a finding.
    if (error)
        return 0;
    const QByteArray first = written(annotations);
    const Annotations again = read(first, &error);
    // From here on the XML is the writer's own, so an error is a failure.
    fuzz::expect(error.isNull(), "what is written reads again");
    // Compares the second writing with the first and not with the input, which may be spelled
    // differently from what the writer makes.
    fuzz::expect(written(again) == first, "what is written reads back to the same");

    auto bitmap = platform::BitmapContext::create(QSize(32, 32), platform::BitmapFormat::PremultipliedARGB32);
    // Makes the bitmap the current drawing target until the function returns; drawInRect is given
    // no context.
    const platform::GraphicsContext::Scope scope(*bitmap);
    // Draws the annotations read from the raw input, with whatever values it held.
    for (const std::shared_ptr<KLDrawableObject> &annotation : annotations) {
        annotation->drawInRect(QRectF(0, 0, 32, 32));
        annotation->hitTest(QPointF(16, 16));
    }
    return 0;
}
