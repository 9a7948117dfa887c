#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class XMLDocument;

// The kinds of node of the XML tree, numbered as the tree's clients store
// and name them (kindName()).
enum class XMLNodeKind {
    Invalid = 0,
    Document = 1,
    Element = 2,
    Attribute = 3,
    Namespace = 4,
    ProcessingInstruction = 5,
    Comment = 6,
    Text = 7,
    DTD = 8,
    EntityDeclaration = 9,
    AttributeDeclaration = 10,
    ElementDeclaration = 11,
    NotationDeclaration = 12,
};

// One node of a small XML tree: a document, an element, or a leaf holding
// text (text, comment, processing instruction). A node owns its children and
// knows its parent; a node taken into another parent leaves its old one.
//
// Nodes are held by shared pointers, so that a look-up cache can keep a node
// alive after it has left its tree; a node whose parent goes is left without
// one.
class XMLNode : public std::enable_shared_from_this<XMLNode>
{
public:
    explicit XMLNode(XMLNodeKind kind, QString stringValue = {});
    virtual ~XMLNode();

    XMLNode(const XMLNode &) = delete;
    XMLNode &operator=(const XMLNode &) = delete;

    XMLNodeKind kind() const { return mKind; }
    // "Document", "Element", … "Notation Declaration" for the kinds 1 to 12;
    // a null string for any other kind.
    QString kindName() const;
    static QString kindName(XMLNodeKind kind);

    XMLNode *parent() const { return mParent; }
    // The document at the top of the node's tree, or null when the tree has
    // no document at its top.
    XMLDocument *rootDocument() const;

    const std::vector<std::shared_ptr<XMLNode>> &children() const { return mChildren; }
    // Appends child, taking it out of its previous parent first.
    void addChild(std::shared_ptr<XMLNode> child);
    // Takes the child out of this node; it keeps living while others hold it.
    void removeChild(const XMLNode *child);
    void removeAllChildren();

    // The text of a leaf; for a document or an element, the text of every
    // text node below it, in document order.
    QString stringValue() const;

    // The first node for which match answers true: this node first, then
    // each child's subtree in document order (depth first, pre-order).
    XMLNode *findUsingFunction(const std::function<bool(const XMLNode &)> &match);

private:
    void appendText(QString &text) const;

    const XMLNodeKind mKind;
    QString mStringValue;
    XMLNode *mParent = nullptr;
    std::vector<std::shared_ptr<XMLNode>> mChildren;
};
