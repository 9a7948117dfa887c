#include "SVGTestSupport.h"

#include "shared/svg/XMLDocument.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::shared_ptr<XMLDocument> read(const QByteArray &data, platform::Error *error = nullptr)
{
    auto document = std::make_shared<XMLDocument>();
    const platform::Error result = document->readData(data);
    if (error)
        *error = result;
    return document;
}

} // namespace

TEST(XMLDocument, KeepsNodesInDocumentOrderWithTheirKindsAndAttributes)
{
    const auto document = read(R"(<?xml version="1.0"?>
<root xmlns:xlink="http://www.w3.org/1999/xlink"><!-- note --><a id="1" xlink:href="#x">one<![CDATA[ two]]></a><?tool data?><b/></root>)");
    XMLElement *root = document->rootElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), QStringLiteral("root"));
    ASSERT_EQ(root->children().size(), 4u);
    const auto kindOf = [&](size_t index) { return root->children()[index]->kind(); };
    EXPECT_EQ(kindOf(0), XMLNodeKind::Comment);
    EXPECT_EQ(kindOf(1), XMLNodeKind::Element);
    EXPECT_EQ(kindOf(2), XMLNodeKind::ProcessingInstruction);
    EXPECT_EQ(kindOf(3), XMLNodeKind::Element);

    const auto *a = static_cast<const XMLElement *>(root->children()[1].get());
    EXPECT_EQ(a->stringValue(), QStringLiteral("one two"));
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
    for (int i = 0; i <= XMLDocument::kMaximumDepth; ++i)
        deep += "<g>";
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
    EXPECT_EQ(document->rootElement()->stringValue(), QStringLiteral("&A"));
}

TEST(XMLDocument, FindsTheFirstMatchDepthFirstInDocumentOrder)
{
    const auto document = read(R"(<r><g><a id="x" n="1"/></g><a id="x" n="2"/></r>)");
    XMLElement *found = document->elementWithId(QStringLiteral("x"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->attributeForName(QStringLiteral("n")), QStringLiteral("1"));
    EXPECT_FALSE(document->elementWithId(QStringLiteral("X")));
}

// Elements of one name share the texts that repeat between them: each still
// reads as its own, whatever changed from the element before it.
TEST(XMLDocument, ElementsOfOneNameEachKeepTheirOwnAttributes)
{
    const auto document = read(R"(<r xmlns:k="urn:k">
<a x="1" y="2"/>
<a x="1" y="3"/>
<a y="2" x="1" z=""/>
<a k:x="4" x="1"/>
<a/>
<b x="1">same</b><b x="1">same</b>
</r>)");
    std::vector<XMLElement *> elements;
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
    std::shared_ptr<XMLNode> a = first->rootElement()->children().front();
    second->rootElement()->addChild(a);
    EXPECT_TRUE(first->rootElement()->children().empty());
    EXPECT_EQ(a->rootDocument(), second.get());
    second->rootElement()->removeChild(a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->rootDocument(), nullptr);
}

TEST(XMLNode, NamesTheKinds)
{
    EXPECT_EQ(XMLNode::kindName(XMLNodeKind::Document), QStringLiteral("Document"));
    EXPECT_EQ(XMLNode::kindName(XMLNodeKind::ProcessingInstruction), QStringLiteral("Processing Instruction"));
    EXPECT_EQ(XMLNode::kindName(XMLNodeKind::NotationDeclaration), QStringLiteral("Notation Declaration"));
    EXPECT_TRUE(XMLNode::kindName(XMLNodeKind::Invalid).isNull());
    EXPECT_TRUE(XMLNode::kindName(static_cast<XMLNodeKind>(13)).isNull());
}
