/*
 * Keeps an annotation element as recorded XML, so that it can be written out again unchanged.
 * startParsing passes the parser to the recorder, and serializeWithObject copies what was recorded
 * into the element being saved.
 */
#include "shared/annotations/KLIncompatibleAnnotation.h"

#include "shared/annotations/KLAnnotationKeys.h"

KLIncompatibleAnnotation::KLIncompatibleAnnotation(const platform::XmlAttributes &elementAttributes)
    : mRecorder(kAnnotationElement, elementAttributes)
{
}

std::shared_ptr<KLIncompatibleAnnotation> KLIncompatibleAnnotation::forElement(const platform::XmlAttributes &elementAttributes)
{
    auto annotation = std::make_shared<KLIncompatibleAnnotation>(elementAttributes);
    annotation->initWithLayer(nullptr, nullptr);
    annotation->setToolId(elementAttributes.value(kToolIdAttribute).value_or(QString()));
    return annotation;
}

QString KLIncompatibleAnnotation::className() const
{
    // Reports the class named in the document, not this one, and an empty string if the element
    // has none.
    return mRecorder.element()->attribute(kClassNameAttribute).value_or(QString());
}

void KLIncompatibleAnnotation::startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent)
{
    // The parent has to be the parser's delegate before the recorder takes over from it.
    parser.setDelegate(parent);
    mRecorder.startRecording(parser);
}

void KLIncompatibleAnnotation::serializeWithObject(const KLXmlWriter &writer,
                                                   const KLXmlWriter::Element &element) const
{
    if (!element)
        return;
    const std::shared_ptr<platform::XmlElement> kept = mRecorder.element();
    element->setAttributes(kept->attributes());
    // Text and child elements are added in their recorded order, so mixed content keeps its
    // sequence.
    for (const platform::XmlElement::Node &child : kept->children()) {
        if (const auto *text = std::get_if<QString>(&child))
            element->addText(*text);
        else
            writer.setParentElement(std::get<std::shared_ptr<platform::XmlElement>>(child), element);
    }
}
