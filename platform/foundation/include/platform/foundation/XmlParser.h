#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/XmlElement.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QXmlStreamReader;

namespace platform {

inline const QString kXmlParserErrorDomain = QStringLiteral("pixmosa.platform.XmlParser");

enum XmlParserErrorCode : qint64 {
    kXmlParserNotWellFormed = 1, // the description says where and why
    kXmlParserAborted = 2,       // a delegate called abortParsing()
};

class XmlParser;

// Receives the events of a parse. Each event goes to the parser's delegate of
// the moment, so a delegate may hand the parser to another one (setDelegate)
// from inside a callback: the next event goes to the new delegate.
class XmlParserDelegate
{
public:
    virtual ~XmlParserDelegate() = default;

    virtual void parserDidStartElement(XmlParser &parser, const QString &elementName,
                                       const XmlAttributes &attributes);
    virtual void parserDidEndElement(XmlParser &parser, const QString &elementName);
    // Character data in pieces; one run of text may arrive in several.
    virtual void parserFoundCharacters(XmlParser &parser, const QString &characters);
};

// An event-driven reader of an XML document held in memory.
//
// Reading is local and bounded: external entities are never fetched (a
// reference to one is dropped), and the text that internal entities of a
// document type declaration expand to is limited to kEntityExpansionLimit
// characters, beyond which the document counts as not well formed. Only
// elements, attributes and character data reach the delegate.
class XmlParser
{
public:
    static constexpr int kEntityExpansionLimit = 4096;

    explicit XmlParser(QByteArray data);

    XmlParserDelegate *delegate() const { return mDelegate; }
    // The delegate is not owned; without one, events are dropped.
    void setDelegate(XmlParserDelegate *delegate) { mDelegate = delegate; }
    // Sees every event just before the delegate of the moment does, whoever
    // that is, and may hand the parser to another delegate for it. Not owned.
    XmlParserDelegate *observer() const { return mObserver; }
    void setObserver(XmlParserDelegate *observer) { mObserver = observer; }

    // Reads the whole document; the null error when it is well formed and no
    // delegate aborted.
    Error parse();
    // Stops the parse after the current event; parse() then answers an
    // error of code kXmlParserAborted.
    void abortParsing() { mAborted = true; }

private:
    // The attribute names and values are taken from and kept in `names` and
    // `values`, those of the last element of the same name.
    static XmlAttributes attributesOf(const QXmlStreamReader &reader, std::vector<QString> &names,
                                      std::vector<QString> &values);

    QByteArray mData;
    XmlParserDelegate *mDelegate = nullptr;
    XmlParserDelegate *mObserver = nullptr;
    bool mAborted = false;
};

// A delegate that copies the element whose start its owner has just seen,
// everything inside it included, into an XmlElement. It takes the parser over
// with startRecording(); at the end of the recorded element it gives the
// parser back to the delegate it took it from and passes that end on to it.
class XmlElementRecorder : public XmlParserDelegate
{
public:
    XmlElementRecorder(const QString &elementName, const XmlAttributes &attributes);

    void startRecording(XmlParser &parser);
    // The copy so far; complete once isFinished().
    std::shared_ptr<XmlElement> element() const { return mRoot; }
    bool isFinished() const { return mFinished; }

    void parserDidStartElement(XmlParser &parser, const QString &elementName,
                               const XmlAttributes &attributes) override;
    void parserDidEndElement(XmlParser &parser, const QString &elementName) override;
    void parserFoundCharacters(XmlParser &parser, const QString &characters) override;

private:
    std::shared_ptr<XmlElement> mRoot;
    std::vector<XmlElement *> mOpen;
    XmlParserDelegate *mParent = nullptr;
    bool mFinished = false;
};

} // namespace platform
