/*
 * Runs a QXmlStreamReader over the data and passes element starts, ends and text to an observer
 * and then to the current delegate. The delegate is looked up for each event, so it can be
 * exchanged in mid-parse. The recorder uses this: it takes the delegate's place, builds an
 * XmlElement tree and gives the place back when its root element ends.
 */
#include "platform/foundation/XmlParser.h"

#include "platform/foundation/XmlNames.h"

#include <QXmlStreamReader>

#include <vector>

namespace platform {

namespace {

Error notWellFormed(const QXmlStreamReader &reader)
{
    return Error::make(kXmlParserErrorDomain, kXmlParserNotWellFormed,
                       QStringLiteral("The XML document is not well formed (line %1, column %2): %3")
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(reader.errorString()));
}

} // namespace

// The reader refuses an element that repeats an attribute, so the names differ.
XmlAttributes XmlParser::attributesOf(const QXmlStreamReader &reader, std::vector<QString> &names,
                                      std::vector<QString> &values)
{
    const QXmlStreamAttributes read = reader.attributes();
    QList<XmlAttributes::Attribute> items;
    items.reserve(read.size());
    for (const QXmlStreamAttribute &attribute : read) {
        // The index is the attribute's position, so an element that repeats the names and values
        // of the previous one of its kind can reuse the strings kept for that position.
        const auto index = size_t(items.size());
        items.append({ XmlNames::shared(names, index, attribute.qualifiedName()),
                       XmlNames::shared(values, index, attribute.value()) });
    }
    return XmlAttributes(std::move(items));
}

void XmlParserDelegate::parserDidStartElement(XmlParser &, const QString &, const XmlAttributes &) {}

void XmlParserDelegate::parserDidEndElement(XmlParser &, const QString &) {}

void XmlParserDelegate::parserFoundCharacters(XmlParser &, const QString &) {}

XmlParser::XmlParser(QByteArray data)
    : mData(std::move(data))
{
}

Error XmlParser::parse()
{
    // Reset here, so a parse stopped earlier doesn't stop the next one at once.
    mAborted = false;
    XmlNames names;
    // The reader refuses an end tag that does not match its start tag, so
    // the end's name is the one of the innermost open element.
    std::vector<QString> open;
    QXmlStreamReader reader(mData);
    // Prefixes stay part of the names, and a prefix without a declaration is no error.
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(kEntityExpansionLimit);
    while (!reader.atEnd() && !mAborted) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNames::Element &element = names.element(reader.qualifiedName());
            const QString &name = element.name;
            const XmlAttributes attributes = attributesOf(reader, element.attributeNames, element.attributeValues);
            open.push_back(name);
            if (mObserver)
                mObserver->parserDidStartElement(*this, name, attributes);
            if (mDelegate)
                mDelegate->parserDidStartElement(*this, name, attributes);
            break;
        }
        case QXmlStreamReader::EndElement: {
            // Taken out before pop_back() destroys the entry; the callbacks below still need the
            // name.
            const QString name = std::move(open.back());
            open.pop_back();
            if (mObserver)
                mObserver->parserDidEndElement(*this, name);
            if (mDelegate)
                mDelegate->parserDidEndElement(*this, name);
            break;
        }
        case QXmlStreamReader::Characters: {
            const QString text = reader.text().toString();
            if (mObserver)
                mObserver->parserFoundCharacters(*this, text);
            if (mDelegate)
                mDelegate->parserFoundCharacters(*this, text);
            break;
        }
        default:
            break;
        }
    }
    // A reader error takes precedence over an abort when both are present.
    if (reader.hasError())
        return notWellFormed(reader);
    if (mAborted)
        return Error::make(kXmlParserErrorDomain, kXmlParserAborted, QStringLiteral("The XML parse was stopped."));
    return {};
}

XmlElementRecorder::XmlElementRecorder(const QString &elementName, const XmlAttributes &attributes)
    : mRoot(std::make_shared<XmlElement>(elementName, attributes))
{
    // The root is open from the start, since its own start event has already been used to create
    // this recorder.
    mOpen.push_back(mRoot.get());
}

void XmlElementRecorder::startRecording(XmlParser &parser)
{
    mParent = parser.delegate();
    parser.setDelegate(this);
}

void XmlElementRecorder::parserDidStartElement(XmlParser &, const QString &elementName, const XmlAttributes &attributes)
{
    if (mFinished)
        return;
    auto child = std::make_shared<XmlElement>(elementName, attributes);
    // mOpen holds plain pointers; the tree under mRoot owns the elements. The pointer is fetched
    // before the move empties child.
    XmlElement *opened = child.get();
    mOpen.back()->addChild(std::move(child));
    mOpen.push_back(opened);
}

void XmlElementRecorder::parserDidEndElement(XmlParser &parser, const QString &elementName)
{
    if (mFinished)
        return;
    // For a root a with a child b, mOpen goes from [a] to [a, b], back to [a], and is empty at the
    // end of a, which finishes the recording.
    mOpen.pop_back();
    if (!mOpen.empty())
        return;
    mFinished = true;
    parser.setDelegate(mParent);
    // The parent saw the root's start but not its end, so the end is passed on to keep its events
    // paired.
    if (mParent)
        mParent->parserDidEndElement(parser, elementName);
}

void XmlElementRecorder::parserFoundCharacters(XmlParser &, const QString &characters)
{
    // Once finished, mOpen is empty and back() would be invalid, so late events are ignored.
    if (!mFinished)
        mOpen.back()->addText(characters);
}

} // namespace platform
