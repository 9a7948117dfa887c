/*
 * Parses small in-memory documents and checks both the events that delegates receive and the error
 * that parse() returns, where a null error means success. Events arrive while parse() runs, and a
 * delegate may replace itself, abort the parse or start a recorder from inside a callback. The
 * delegates are locals handed over by plain pointer, so they have to live until parse() has
 * returned. The tests cover handing over between delegates, malformed input, entities, aborting,
 * attributes and the recording of a whole element.
 */
#include "platform/foundation/XmlParser.h"

#include <gtest/gtest.h>

namespace {

using platform::XmlAttributes;
using platform::XmlElement;
using platform::XmlParser;
using platform::XmlParserDelegate;

// Writes down every event it receives, and hands the parser to another
// delegate at the start of a named element.
class EventLog : public XmlParserDelegate
{
public:
    explicit EventLog(QString name) : mName(std::move(name)) {}

    // Logs first and hands over afterwards, so the start of the named element stays in this log
    // and the events after it go to the next one. The blank after the element name is written even
    // without an attribute "a", which is why expected entries such as "doc:<doc " end in a space.
    void parserDidStartElement(XmlParser &parser, const QString &elementName, const XmlAttributes &attributes) override
    {
        events.append(mName + u":<" + elementName + u' ' + attributes.value(QStringLiteral("a")).value_or(QString()));
        if (handOverAt == elementName && next) {
            // Set at the moment of handing over, so that the other log knows whom to give the
            // parser back to.
            next->parent = this;
            parser.setDelegate(next);
        }
    }
    // The end of the named element is still logged here; the parent receives what follows it.
    void parserDidEndElement(XmlParser &parser, const QString &elementName) override
    {
        events.append(mName + u":/" + elementName);
        if (giveBackAt == elementName && parent)
            parser.setDelegate(parent);
    }
    // Adds one entry per call, so text delivered in several pieces would show up as several
    // entries.
    void parserFoundCharacters(XmlParser &, const QString &characters) override
    {
        events.append(mName + u':' + characters);
    }

    QStringList events;
    QString handOverAt;
    QString giveBackAt;
    // Neither pointer owns its log. While they are null, no handing over or back takes place,
    // whatever the names say.
    EventLog *next = nullptr;
    EventLog *parent = nullptr;

private:
    QString mName;
};

TEST(XmlParser, HandsEventsToTheDelegateOfTheMoment)
{
    XmlParser parser(QByteArrayLiteral("<doc><item a=\"1\"><inner/>text</item><after a=\"2\"/></doc>"));
    EventLog document(QStringLiteral("doc"));
    EventLog item(QStringLiteral("item"));
    document.handOverAt = QStringLiteral("item");
    document.next = &item;
    // Giving back at the end of <inner/> rather than of <item> shows that a change of delegate
    // holds from the very next event: "text" and the end of <item> already land in the document's
    // log.
    item.giveBackAt = QStringLiteral("inner");
    parser.setDelegate(&document);
    ASSERT_TRUE(parser.parse().isNull());
    EXPECT_EQ(document.events, (QStringList { "doc:<doc ", "doc:<item 1", "doc:text", "doc:/item", "doc:<after 2", "doc:/after", "doc:/doc" }));
    EXPECT_EQ(item.events, (QStringList { "item:<inner ", "item:/inner" }));
}

TEST(XmlParser, MalformedInputIsAnErrorNeverACrash)
{
    // Different faults, such as a mismatched end tag, a repeated attribute, an unclosed root or an
    // undeclared entity, all have to surface as the same domain and code.
    const char *const documents[] = {
        "<doc><item></doc>",
        "<doc a=\"1\" a=\"2\"/>",
        "<doc>",
        "",
        "<doc>&undeclared;</doc>",
        "\xff\xfe<\x00d\x00",
    };
    for (const char *data : documents) {
        // Names the document in a failure message, since all of them share the expectations below.
        SCOPED_TRACE(data);
        XmlParser parser { QByteArray(data) };
        EventLog log(QStringLiteral("doc"));
        parser.setDelegate(&log);
        const platform::Error error = parser.parse();
        EXPECT_EQ(error.domain(), platform::kXmlParserErrorDomain);
        EXPECT_EQ(error.code(), platform::kXmlParserNotWellFormed);
    }
}

// A document from outside may declare entities: external ones are never
// fetched, and internal ones may not grow the text without bound.
TEST(XmlParser, EntitiesAreNeverFetchedAndTheirExpansionIsLimited)
{
    XmlParser external(QByteArrayLiteral("<!DOCTYPE doc [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
                                         "<doc>&secret;</doc>"));
    EventLog log(QStringLiteral("doc"));
    external.setDelegate(&log);
    (void)external.parse();
    // On Unix systems /etc/passwd normally has an entry starting with "root:", so finding that
    // text in the log would mean the file was read. Whether the parse succeeds is left open.
    EXPECT_FALSE(log.events.join(QString()).contains(u"root:"));

    // Each level from b to h refers ten times to the level before it, so the seven levels make &h;
    // stand for 10^7 copies of the text of a, out of a document of less than a kilobyte.
    QByteArray bomb = "<!DOCTYPE doc [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    for (char level = 'b'; level <= 'h'; ++level) {
        // For level 'b' this becomes "&a;" ten times over, for 'c' "&b;", and so on.
        QByteArray references;
        for (int i = 0; i < 10; ++i)
            references += QByteArray("&") + char(level - 1) + ';';
        bomb += QByteArray("<!ENTITY ") + level + " \"" + references + "\">";
    }
    bomb += "]><doc>&h;</doc>";
    XmlParser expanding(bomb);
    EventLog bombLog(QStringLiteral("doc"));
    expanding.setDelegate(&bombLog);
    // Going past the expansion limit is reported with the same code as malformed input.
    EXPECT_EQ(expanding.parse().code(), platform::kXmlParserNotWellFormed);
}

TEST(XmlParser, AbortingStopsTheParseWithItsOwnError)
{
    class Stopper : public XmlParserDelegate
    {
    public:
        void parserDidStartElement(XmlParser &parser, const QString &, const XmlAttributes &) override
        {
            ++starts;
            // Called from within a callback, at the start of <doc>. The count of 1 checked below
            // shows that neither <a/> nor <b/> is reported after that.
            parser.abortParsing();
        }
        int starts = 0;
    } stopper;
    XmlParser parser(QByteArrayLiteral("<doc><a/><b/></doc>"));
    parser.setDelegate(&stopper);
    EXPECT_EQ(parser.parse().code(), platform::kXmlParserAborted);
    EXPECT_EQ(stopper.starts, 1);
}

// Elements of one name share what repeats of their attributes: every
// element still gets its own names and values, whatever changed from the
// element before it.
TEST(XmlParser, ElementsOfOneNameGetTheirOwnAttributes)
{
    // Keeps the attributes of each start event until the parse is over. If a later element
    // overwrote what an earlier one was given, the comparison at the end would show it.
    class Collector : public XmlParserDelegate
    {
    public:
        void parserDidStartElement(XmlParser &, const QString &, const XmlAttributes &attributes) override
        {
            read.push_back(attributes);
        }
        std::vector<XmlAttributes> read;
    } collector;
    XmlParser parser(QByteArrayLiteral("<doc>"
                                       "<e a=\"1\" b=\"x\"/>"       // the first
                                       "<e a=\"1\" b=\"y\"/>"       // a value changed, same length
                                       "<e b=\"y\" a=\"1\"/>"       // the same, in the other order
                                       "<e a=\"1\"/>"               // one fewer
                                       "<e a=\"\" b=\"\" c=\"z\"/>" // empty values, one more
                                       "<f a=\"1\" b=\"x\"/>"       // another element's names
                                       "</doc>"));
    parser.setDelegate(&collector);
    ASSERT_TRUE(parser.parse().isNull());
    // <doc> itself plus its six children. This has to be an ASSERT because the loops below index
    // by position.
    ASSERT_EQ(collector.read.size(), 7u);
    using A = XmlAttributes::Attribute;
    // Index 0 is <doc>, which has no attributes, so the children start at 1. Order counts: entry 3
    // expects b before a, as written in the document.
    const std::vector<QList<A>> expected {
        {},
        { A { "a", "1" }, A { "b", "x" } },
        { A { "a", "1" }, A { "b", "y" } },
        { A { "b", "y" }, A { "a", "1" } },
        { A { "a", "1" } },
        { A { "a", "" }, A { "b", "" }, A { "c", "z" } },
        { A { "a", "1" }, A { "b", "x" } },
    };
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(collector.read.at(index).items(), expected.at(index)) << "element " << index;
    // Qt treats a null string and an empty one as equal, so the comparison above would let a null
    // value pass. Entry 5 is the element with a="" and b="", whose values must be present though
    // empty.
    for (const A &attribute : collector.read.at(5).items())
        EXPECT_FALSE(attribute.value.isNull()) << qPrintable(attribute.name);
}

// What a recorder copies comes out again as it went in: attribute order,
// nesting, text and characters that need escaping.
TEST(XmlElementRecorder, CopiesAnElementWholeAndGivesTheParserBack)
{
    // "z" stands before "a" so that sorting the attributes would be noticed, and the text is split
    // around child elements to check that its position is kept.
    const QByteArray kept = QByteArrayLiteral(
        "<Kept z=\"1\" a=\"&lt;&amp;&quot;\"><Inner b=\"2\">text &amp; more<Deep/></Inner>tail</Kept>");
    XmlParser parser(QByteArrayLiteral("<doc>") + kept + QByteArrayLiteral("<after/></doc>"));

    class Owner : public EventLog
    {
    public:
        Owner() : EventLog(QStringLiteral("doc")) {}
        void parserDidStartElement(XmlParser &parser, const QString &elementName, const XmlAttributes &attributes) override
        {
            EventLog::parserDidStartElement(parser, elementName, attributes);
            if (elementName == u"Kept") {
                // The start event of <Kept> has already been delivered to this delegate, so the
                // recorder gets the name and attributes directly. It is held in a member because
                // it must outlive this callback and is read after the parse.
                recorder = std::make_unique<platform::XmlElementRecorder>(elementName, attributes);
                recorder->startRecording(parser);
            }
        }
        std::unique_ptr<platform::XmlElementRecorder> recorder;
    } owner;
    parser.setDelegate(&owner);
    ASSERT_TRUE(parser.parse().isNull());
    ASSERT_TRUE(owner.recorder && owner.recorder->isFinished());
    // Nothing from inside <Kept> appears here, yet its end does: the recorder gives the parser
    // back in time for the owner to see the element close. The logged attribute value is the
    // unescaped one.
    EXPECT_EQ(owner.events, (QStringList { "doc:<doc ", "doc:<Kept <&\"", "doc:/Kept", "doc:<after ", "doc:/after", "doc:/doc" }));
    const QByteArray written = owner.recorder->element()->xmlData();
    // Trimming removes whitespace at the two ends only; everything between has to match byte for
    // byte, escapes included.
    EXPECT_EQ(written.trimmed(), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kept);
    // The text of all descendants joined in document order: "text & more" from <Inner>, then
    // "tail".
    EXPECT_EQ(owner.recorder->element()->stringValue(), QStringLiteral("text & moretail"));
}

} // namespace
