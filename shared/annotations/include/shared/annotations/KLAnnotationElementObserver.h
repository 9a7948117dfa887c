#pragma once

#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/XmlParser.h"

#include <functional>
#include <memory>

// Watches, as the parser's observer, each "Annotation" element a document
// reads, and decides what the document keeps of it once its object is done.
// An annotation's properties are its "AnnotationProperty" element, nested in
// it or as the next element of its container (as the helper writes them). An
// object that receives neither would keep the parser to the end of the
// document: where its element ended and something else follows, the parser
// goes back to the document instead, and the annotation is kept as an
// incompatible one, its element as it was written (but the spotlight's
// background, which stands on its defaults). An annotation whose
// location, size or bounds lie beyond kMaximumCoordinate (or are not numbers)
// cannot be drawn or edited: the document is read without it. Each refusal
// is logged.
class KLAnnotationElementObserver : public platform::XmlParserDelegate
{
public:
    // Ten million points from the origin: far beyond any picture (at most
    // 32,768 pixels a side), yet at every zoom within integer rectangles.
    static constexpr qreal kMaximumCoordinate = 1e7;

    // Told of each annotation read, in the document's order: the object, the
    // incompatible annotation kept in its place, or nothing.
    using Kept = std::function<void(const std::shared_ptr<KLDrawableObject> &annotation)>;

    explicit KLAnnotationElementObserver(Kept kept);

    // To be called once `object`, made from the element's attributes, has
    // been handed the parser (startParsing with `parent`, the delegate the
    // parser goes back to). Becomes the parser's observer.
    void annotationStarted(platform::XmlParser &parser, std::shared_ptr<KLDrawableObject> object,
                           const platform::XmlAttributes &elementAttributes, platform::XmlParserDelegate *parent);
    // Decides on the annotation still being read, if any: the document ended.
    void finishReading();

    // Whether an annotation's geometry lies within kMaximumCoordinate.
    static bool isWithinRange(const KLDrawableObject &annotation);

    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;

private:
    bool holdsParser() const;
    void giveParserBack(platform::XmlParser &parser);
    void finish();

    Kept mKept;
    std::shared_ptr<KLDrawableObject> mObject;
    platform::XmlAttributes mElementAttributes;
    platform::XmlParserDelegate *mParent = nullptr;
    // Elements open around the parser's place, counted from the container:
    // 1 inside the annotation's element, 0 after it.
    int mLevel = 0;
    bool mReadsItself = false;
    bool mPropertiesSeen = false;
};
