#pragma once

#include "shared/documents/KLXmlWriter.h"
#include "shared/geometry/StoredPathReader.h"

#include "platform/foundation/XmlParser.h"
#include "platform/graphics/BezierPath.h"

#include <QString>

#include <memory>
#include <optional>

class KLDrawableObject;

// An annotation's XML form. Writing: the path and text elements below the
// element the document made for the annotation. Reading: startParsing()
// hands the running parser to the annotation, which reads its
// "AnnotationProperty" element (its attributes, its path, its text) and hands
// the parser back at the element's end; what it reads goes to the hooks
// below, which the annotation answers.
class KLDrawableXmlForm : public platform::XmlParserDelegate
{
public:
    ~KLDrawableXmlForm() override;

    void writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                const KLXmlWriter &writer) const;
    void writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                const KLXmlWriter &writer, const QString &elementKey,
                                const QString &pathElementKey) const;
    void writeTextData(const QString &text, const KLXmlWriter::Element &parent, const KLXmlWriter &writer) const;

    // Keeps the parent and becomes the parser's delegate until the end of
    // its "AnnotationProperty" element.
    virtual void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent);
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;
    void parserFoundCharacters(platform::XmlParser &parser, const QString &characters) override;
    QString xmlVersionNumber() const { return mXMLVersionNumber; }
    void setXMLVersionNumber(const QString &version) { mXMLVersionNumber = version; }
    QString parsedTextCache() const { return mParsedTextCache.value_or(QString()); }
    void setParsedTextCache(const QString &text) { mParsedTextCache = text; }
    // The delegate the parser goes back to at the end of "AnnotationProperty";
    // none before startParsing() and once given back.
    platform::XmlParserDelegate *parserDelegate() const { return mParserDelegaate; }

    // The object made for an "Annotation" element: a new object of the class
    // its "ClassName" names, with its "ToolId", or, for a name this program
    // does not know, a KLIncompatibleAnnotation that keeps the element.
    static std::shared_ptr<KLDrawableObject> objectForAnnotationElement(const platform::XmlAttributes &attributes);

    // What the reading hands on: the attributes of "AnnotationProperty",
    virtual void setAttributes(const platform::XmlAttributes &attributes) = 0;
    // a path read (after updatePath() for a document older than
    // kDocumentVersion), the text read; updateDirtyRect() after a path.
    virtual void setPath(const platform::BezierPath &path) = 0;
    virtual platform::BezierPath updatePath(const platform::BezierPath &path) = 0;
    virtual void setTextData(const QString &text) = 0;
    virtual void updateDirtyRect() = 0;

private:
    platform::XmlParserDelegate *mParserDelegaate = nullptr;
    geometry::StoredPathReader mPathReader;
    QString mXMLVersionNumber;
    std::optional<QString> mParsedTextCache;
};
