/*
 * Checks the XML tree: what reading builds, which documents it refuses and with what error, and
 * how nodes are found, changed and moved. Two writers produce one notation, the first from the
 * finished tree and the second from the tokens of QXmlStreamReader, so whole readings can be
 * compared as strings. A refused document must leave its tree empty. The element pointers used
 * here are raw, so the shared document that owns them is kept beside them.
 */
#include "SVGTestSupport.h"

#include "shared/svg/XMLDocument.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Hands back the document even when reading failed, so a caller can check both the error and that
// no nodes were left behind. Without an error pointer the result of the reading is dropped.
std::shared_ptr<XMLDocument> read(const QByteArray &data, platform::Error *error = nullptr)
{
    auto document = std::make_shared<XMLDocument>();
    const platform::Error result = document->readData(data);
    if (error)
        *error = result;
    return document;
}

// Writes prefix, local name and namespace beside the qualified name, so two readings differ when
// they resolve a prefix differently. For k:x="4" with k bound to urn:k it gives "
// k:x|k|x|urn:k=4".
QString describedAttribute(QStringView qualifiedName, QStringView prefix, QStringView localName,
                           QStringView namespaceURI, QStringView value)
{
    return u' ' + qualifiedName + u'|' + prefix + u'|' + localName + u'|' + namespaceURI + u'=' + value;
}

// Appends the node and everything below it to text, depth first. An element puts its marks around
// its children, so <svg>a</svg> becomes "<svg{}>Text(a)</>".
void describe(const XMLNode &node, QString &text)
{
    switch (node.kind()) {
    case XMLNodeKind::Element: {
        const auto &element = static_cast<const XMLElement &>(node);
        text += u'<' + element.name() + u'{' + element.URI() + u'}';
        for (const XMLAttribute &attribute : element.attributes())
            text += describedAttribute(attribute.qualifiedName, attribute.prefix, attribute.localName,
                                       attribute.namespaceURI, attribute.value);
        text += u'>';
        for (const std::shared_ptr<XMLNode> &child : node.children())
            describe(*child, text);
        text += u"</>";
        return;
    }
    // The document node writes nothing of its own, since the stream reader's side has no mark for
    // it either.
    case XMLNodeKind::Document:
        for (const std::shared_ptr<XMLNode> &child : node.children())
            describe(*child, text);
        return;
    // The kind names must match the words streamReaderReading writes, such as "Processing
    // Instruction", or equal trees would compare unequal.
    default:
        text += node.kindName() + u'(' + node.stringValue() + u')';
        return;
    }
}

// The tree read, written out, or the error's description.
QString reading(const QByteArray &data)
{
    XMLDocument document;
    // The description takes the place of the tree, so a refusal can be compared with the stream
    // reader's error in the same way as a reading.
    if (const platform::Error error = document.readData(data))
        return error.localizedDescription();
    QString text;
    describe(document, text);
    return text;
}

// The same writing of what Qt's stream reader reports of the document,
// token by token, or of the error it stops at.
QString streamReaderReading(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    // Prefixes and namespace URIs are resolved only with namespace processing on, and both are
    // part of the notation.
    reader.setNamespaceProcessing(true);
    QString text;
    // atEnd() also turns true once an error occurs, so the loop stops there and hasError() is
    // asked afterwards.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            text += u'<' + reader.qualifiedName() + u'{' + reader.namespaceUri() + u'}';
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                text += describedAttribute(attribute.qualifiedName(), attribute.prefix(), attribute.name(),
                                           attribute.namespaceUri(), attribute.value());
            text += u'>';
            break;
        // An empty tag such as <g/> is reported as a start and an end, so it too gets the closing
        // mark that describe() writes for every element.
        case QXmlStreamReader::EndElement:
            text += u"</>";
            break;
        // A CDATA section arrives as Characters too. Each token gets its own Text(...), so the
        // comparison also notices text that is split or joined differently.
        case QXmlStreamReader::Characters:
            text += u"Text(" + reader.text() + u')';
            break;
        case QXmlStreamReader::Comment:
            text += u"Comment(" + reader.text() + u')';
            break;
        // Only the data is written, without the target: <?p data?> gives "Processing
        // Instruction(data)".
        case QXmlStreamReader::ProcessingInstruction:
            text += u"Processing Instruction(" + reader.processingInstructionData() + u')';
            break;
        // Tokens such as the XML declaration and the document type add nothing, so the tree must
        // not show them as nodes.
        default:
            break;
        }
    }
    // What was collected before the error is discarded. The wording has to equal the description
    // of the document's own error character for character.
    if (reader.hasError())
        return QStringLiteral("Line %1, column %2: %3")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(reader.errorString());
    return text;
}

// A start tag with `count` attributes a0="0" a1="1" …, and then `extra`.
QByteArray manyAttributes(int count, const QByteArray &extra = {})
{
    // extra is put straight behind the last attribute, so it must bring its own leading space.
    QByteArray tag = "<svg";
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + '"';
    return tag + extra + "/>";
}

} // namespace

TEST(XMLDocument, KeepsNodesInDocumentOrderWithTheirKindsAndAttributes)
{
    const auto document = read(R"(<?xml version="1.0"?>
<root xmlns:xlink="http://www.w3.org/1999/xlink"><!-- note --><a id="1" xlink:href="#x">one<![CDATA[ two]]></a><?tool data?><b/></root>)");
    XMLElement *root = document->rootElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), QStringLiteral("root"));
    // The root's content stands on one line because white space between the tags would count as
    // further text children.
    ASSERT_EQ(root->children().size(), 4u);
    const auto kindOf = [&](size_t index) { return root->children()[index]->kind(); };
    EXPECT_EQ(kindOf(0), XMLNodeKind::Comment);
    EXPECT_EQ(kindOf(1), XMLNodeKind::Element);
    EXPECT_EQ(kindOf(2), XMLNodeKind::ProcessingInstruction);
    EXPECT_EQ(kindOf(3), XMLNodeKind::Element);

    const auto *a = static_cast<const XMLElement *>(root->children()[1].get());
    // The string value joins the plain text and the CDATA section that follows it.
    EXPECT_EQ(a->stringValue(), QStringLiteral("one two"));
    // attributeForName takes the name as written, prefix included, so "href" alone finds nothing;
    // attributeForLocalName finds the same attribute by its namespace, whatever the prefix.
    EXPECT_EQ(a->attributeForName(QStringLiteral("xlink:href")), QStringLiteral("#x"));
    EXPECT_EQ(a->attributeForLocalName(QStringLiteral("href"), QStringLiteral("http://www.w3.org/1999/xlink")),
              QStringLiteral("#x"));
    EXPECT_FALSE(a->attributeForName(QStringLiteral("href")));
    EXPECT_EQ(a->rootDocument(), document.get());
    EXPECT_EQ(root->children()[0]->stringValue(), QStringLiteral(" note "));
}

TEST(XMLDocument, RefusesWhatItCannotReadSafely)
{
    struct Case
    {
        const char *name;
        QByteArray data;
        qint64 code;
    };
    QByteArray deep;
    // Runs once more than the limit, so the nesting is one level too deep. The tags are never
    // closed, so the code expected below also shows that the depth is refused before the missing
    // end tags are noticed.
    for (int i = 0; i <= XMLDocument::kMaximumDepth; ++i)
        deep += "<g>";
    // An entity used without a declaration is malformed, while a declared one is refused for the
    // declaration itself. Nested declarations multiply: &b; would stand for three times ten
    // letters.
    const Case cases[] = {
        { "empty", "", kXMLDocumentNotWellFormed },
        { "unclosed", "<svg><rect></svg>", kXMLDocumentNotWellFormed },
        { "undeclared entity", "<svg>&nope;</svg>", kXMLDocumentNotWellFormed },
        { "internal entities", R"svg(<!DOCTYPE svg [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;">]><svg>&b;</svg>)svg",
          kXMLDocumentDeclaresEntities },
        { "external entity", R"svg(<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]><svg>&x;</svg>)svg",
          kXMLDocumentDeclaresEntities },
        { "too deep", deep, kXMLDocumentNestedTooDeeply },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::Error error;
        const auto document = read(c.data, &error);
        EXPECT_EQ(error.domain(), kXMLDocumentErrorDomain);
        EXPECT_EQ(error.code(), c.code);
        // Nodes built before the error was met must not remain in the document.
        EXPECT_TRUE(document->children().empty());
    }
}

TEST(XMLDocument, AcceptsADocumentTypeWithoutEntities)
{
    platform::Error error;
    const auto document = read(R"svg(<?xml version="1.0"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg>&amp;&#65;</svg>)svg",
                               &error);
    EXPECT_FALSE(error);
    ASSERT_TRUE(document->rootElement());
    // &amp; is predefined in XML and &#65; is a character reference to "A", so neither needs a
    // declaration.
    EXPECT_EQ(document->rootElement()->stringValue(), QStringLiteral("&A"));
}

// Most documents are read by a quick reader of the plain form artwork files
// are written in, the others by Qt's stream reader: either way the tree is
// the one Qt's reader reports.
TEST(XMLDocument, ReadsEachDocumentAsQtsStreamReaderReportsIt)
{
    // Several rows rest on rules of XML that are easy to miss. A namespace declaration holds for
    // its whole start tag, even for names before it. A literal tab or line end in a value becomes
    // a space, while &#9; and &#10; keep the character. The line ends \r\n and a lone \r are both
    // read as \n.
    const std::pair<const char *, QByteArray> cases[] = {
        { "declaration and type", R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- made by hand -->
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg xmlns="http://www.w3.org/2000/svg">
  <g id="a"><rect width="1"/></g>
</svg>
<!-- after -->
)" },
        { "other quotes and spaces", "<?xml version='1.0' encoding='utf-8'?><!DOCTYPE svg SYSTEM 'x.dtd' ><svg  a = '1' ></svg >" },
        { "byte order mark", "\xEF\xBB\xBF<svg/>" },
        { "namespaces declared after their use and again inside",
          R"(<s:svg s:a="1" xmlns:s="urn:s" xml:space="preserve"><s:g xmlns:s="urn:t" s:b="2"/><s:h/></s:svg>)" },
        { "default namespace inside", R"(<svg><g xmlns="urn:g"><a/></g><b/></svg>)" },
        { "references", R"(<svg a="&lt;&gt;&amp;&apos;&quot;&#65;&#x1F600;">x &amp; y &#x41;&#10;&gt;</svg>)" },
        { "white space in values", "<svg a=\"1\t2\n3&#9;4&#10;5\" b=\"\"/>" },
        { "texts beyond ASCII", "<svg a=\"\xC3\xA9\"><!-- \xE2\x82\xAC -->\xF0\x9F\x98\x80 > ]]</svg>" },
        { "names", "<a.b-c_1 d.e-f_2=\"x\"><_g/></a.b-c_1>" },
        { "line ends of two characters", "<svg a=\"1\r\n2\">\r\n<g/>\r</svg>" },
        { "CDATA", "<svg><![CDATA[<a>]]>b</svg>" },
        { "processing instructions", "<?xml version=\"1.0\"?><?xml-stylesheet href=\"a\"?><svg><?p data?></svg>" },
        { "names beyond ASCII", "<svg \xC3\xA9=\"1\"><\xC3\xA9/></svg>" },
        { "another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg a=\"\xE9\"/>" },
        { "very many attributes", manyAttributes(200) },
    };
    for (const auto &[name, data] : cases) {
        SCOPED_TRACE(name);
        // No row states its tree: the reading of Qt's reader is the expectation, so a new row
        // needs just a name and a document.
        EXPECT_EQ(reading(data), streamReaderReading(data));
    }
}

// A document the quick reader is not sure of is read again by Qt's reader,
// whose word on an error stands.
TEST(XMLDocument, RefusesMalformedDocumentsWithQtsStreamReadersError)
{
    // The attributes p:a and q:a differ as written but are the same name once both prefixes
    // resolve to urn:p. The row with NUL passes its length of 12 because the literal would
    // otherwise end at the zero byte.
    const std::pair<const char *, QByteArray> cases[] = {
        { "end of CDATA in text", "<svg>a]]>b</svg>" },
        { "double hyphen in a comment", "<svg><!-- a -- b --></svg>" },
        { "repeated attribute", "<svg a=\"1\" a=\"2\"/>" },
        { "repeated attribute among very many", manyAttributes(200, " a0=\"x\"") },
        { "one attribute under two prefixes", R"(<svg xmlns:p="urn:p" xmlns:q="urn:p" p:a="1" q:a="2"/>)" },
        { "undeclared prefix of an element", "<p:svg/>" },
        { "undeclared prefix of an attribute", "<svg p:a=\"1\"/>" },
        { "empty prefixed namespace", R"(<svg xmlns:p=""/>)" },
        { "crossed end tags", "<svg><g></svg></g>" },
        { "unclosed", "<svg><g>" },
        { "text after the root", "<svg/>x" },
        { "two roots", "<svg/><svg/>" },
        { "declaration not at the start", " <?xml version=\"1.0\"?><svg/>" },
        { "declaration out of order", R"(<?xml version="1.0" standalone="no" encoding="UTF-8"?><svg/>)" },
        { "declaration cut short", "<?xml version=\"1.0\" encoding=\"UT?><svg/>" },
        { "version 1.1", "<?xml version=\"1.1\"?><svg/>" },
        { "angle bracket in a document type's address", "<!DOCTYPE svg SYSTEM \"a<b\"><svg/>" },
        { "angle bracket in a value", "<svg a=\"<\"/>" },
        { "no space between attributes", "<svg a=\"1\"b=\"2\"/>" },
        { "space inside an empty tag's end", "<svg/ >" },
        { "reference to no character", "<svg>&#0;</svg>" },
        { "reference to a surrogate", "<svg a=\"&#xD800;\"/>" },
        { "reference without its end", "<svg>&amp b</svg>" },
        { "overlong UTF-8", "<svg>\xC0\xAF</svg>" },
        { "UTF-8 cut short", "<svg>\xE2\x82</svg>" },
        { "lone continuation byte", "<svg>\x80</svg>" },
        { "NUL", QByteArray("<svg>\0</svg>", 12) },
    };
    for (const auto &[name, data] : cases) {
        SCOPED_TRACE(name);
        platform::Error error;
        const auto document = read(data, &error);
        EXPECT_EQ(error.code(), kXMLDocumentNotWellFormed);
        // The description holds the line and column as well, so the error must be placed exactly
        // where Qt's reader places it.
        EXPECT_EQ(error.localizedDescription(), streamReaderReading(data));
        EXPECT_TRUE(document->children().empty());
    }
}

TEST(XMLDocument, FindsTheFirstMatchDepthFirstInDocumentOrder)
{
    const auto document = read(R"(<r><g><a id="x" n="1"/></g><a id="x" n="2"/></r>)");
    // Two elements share the id. The nested one comes first in the document although the other is
    // nearer the root, which tells a depth-first search from one that goes level by level.
    XMLElement *found = document->elementWithId(QStringLiteral("x"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->attributeForName(QStringLiteral("n")), QStringLiteral("1"));
    // Ids are matched with regard to case.
    EXPECT_FALSE(document->elementWithId(QStringLiteral("X")));
}

// Elements of one name share the texts that repeat between them: each still
// reads as its own, whatever changed from the element before it.
TEST(XMLDocument, ElementsOfOneNameEachKeepTheirOwnAttributes)
{
    // Each row changes something against the one before: one value, then the order and an added
    // attribute, then a prefixed attribute with the same local name, then no attributes at all.
    const auto document = read(R"(<r xmlns:k="urn:k">
<a x="1" y="2"/>
<a x="1" y="3"/>
<a y="2" x="1" z=""/>
<a k:x="4" x="1"/>
<a/>
<b x="1">same</b><b x="1">same</b>
</r>)");
    std::vector<XMLElement *> elements;
    // The line ends between the rows are text nodes among the root's children, so the elements are
    // picked out by kind: five a and two b.
    for (const std::shared_ptr<XMLNode> &child : document->rootElement()->children())
        if (child->kind() == XMLNodeKind::Element)
            elements.push_back(static_cast<XMLElement *>(child.get()));
    ASSERT_EQ(elements.size(), 7u);
    const auto described = [](const XMLElement &element) {
        QStringList parts;
        for (const XMLAttribute &attribute : element.attributes())
            parts << attribute.qualifiedName + u'|' + attribute.prefix + u'|' + attribute.localName + u'|'
                    + attribute.namespaceURI + u'=' + attribute.value;
        return parts.join(u' ');
    };
    EXPECT_EQ(described(*elements[0]), QStringLiteral("x||x|=1 y||y|=2"));
    EXPECT_EQ(described(*elements[1]), QStringLiteral("x||x|=1 y||y|=3"));
    EXPECT_EQ(described(*elements[2]), QStringLiteral("y||y|=2 x||x|=1 z||z|="));
    EXPECT_EQ(described(*elements[3]), QStringLiteral("k:x|k|x|urn:k=4 x||x|=1"));
    EXPECT_EQ(described(*elements[4]), QString());
    // Null and empty QStrings compare equal, so this holds for z="" whichever of the two is
    // stored.
    EXPECT_EQ(elements[2]->attributeForName(QStringLiteral("z")), QString());
    EXPECT_EQ(elements[5]->stringValue(), QStringLiteral("same"));
    EXPECT_EQ(elements[6]->stringValue(), QStringLiteral("same"));

    // A change to one element's attribute leaves the others that shared it.
    elements[1]->setAttribute(QStringLiteral("x"), QStringLiteral("9"));
    EXPECT_EQ(elements[0]->attributeForName(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(elements[2]->attributeForName(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(elements[1]->attributeForName(QStringLiteral("x")), QStringLiteral("9"));
}

TEST(XMLDocument, MovedNodesLeaveTheirParent)
{
    const auto first = read("<r><a/></r>");
    const auto second = read("<s/>");
    // A copy of the shared pointer, not a reference into the list of children: it keeps the node
    // alive while it belongs to no parent, and addChild changes that list.
    std::shared_ptr<XMLNode> a = first->rootElement()->children().front();
    // Adding a node that already has a parent moves it, so no separate removal from the first tree
    // is needed.
    second->rootElement()->addChild(a);
    EXPECT_TRUE(first->rootElement()->children().empty());
    EXPECT_EQ(a->rootDocument(), second.get());
    // The node lives on through a, now with neither a parent nor a document.
    second->rootElement()->removeChild(a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->rootDocument(), nullptr);
}

TEST(XMLNode, NamesTheKinds)
{
    EXPECT_EQ(XMLNode::kindName(XMLNodeKind::Document), QStringLiteral("Document"));
    EXPECT_EQ(XMLNode::kindName(XMLNodeKind::ProcessingInstruction), QStringLiteral("Processing Instruction"));
    EXPECT_EQ(XMLNode::kindName(XMLNodeKind::NotationDeclaration), QStringLiteral("Notation Declaration"));
    // A kind without a name gives a null string, which isNull() tells apart from an empty one.
    EXPECT_TRUE(XMLNode::kindName(XMLNodeKind::Invalid).isNull());
    EXPECT_TRUE(XMLNode::kindName(static_cast<XMLNodeKind>(13)).isNull());
}
