#pragma once

#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/XmlParser.h"

#include <memory>

// An annotation of a class this program does not know, as a document read
// it: its "Annotation" element with everything inside it, kept as it was
// read and written back in its place. It draws nothing and cannot be
// selected or edited, so a file made by another build keeps what it holds.
class KLIncompatibleAnnotation : public KLDrawableObject
{
public:
    // Keeps the attributes of the "Annotation" element.
    explicit KLIncompatibleAnnotation(const platform::XmlAttributes &elementAttributes);
    // One for the element, ready to be read into or kept as it is.
    static std::shared_ptr<KLIncompatibleAnnotation> forElement(const platform::XmlAttributes &elementAttributes);

    // The class name the element gives.
    QString className() const override;
    // The kept element, complete once its end was read.
    std::shared_ptr<platform::XmlElement> element() const { return mRecorder.element(); }

    // Records everything until the end of the "Annotation" element, then
    // gives the parser back to `parent` with that end.
    void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent) override;
    // Gives the element it is written into the kept attributes and children.
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;

    bool isSelectable() const override { return false; }
    bool isDraggable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool supportsCopy() const override { return false; }
    bool supportsCut() const override { return false; }
    bool supportsDelete() const override { return false; }
    bool shouldSupportLayer() const override { return false; }
    bool isFlippable() const override { return false; }
    bool isSupportsAlignment() const override { return false; }
    bool isBindable() const override { return false; }

private:
    platform::XmlElementRecorder mRecorder;
};
