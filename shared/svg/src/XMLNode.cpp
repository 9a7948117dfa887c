/*
 * Links nodes into a tree in which a parent shares ownership of its children and a child points
 * back with a plain pointer. The methods that add and remove children keep both directions in
 * step, and searches and text collection walk down recursively in document order.
 */
#include "shared/svg/XMLNode.h"

#include "shared/svg/XMLDocument.h"

#include <algorithm>
#include <array>

XMLNode::XMLNode(XMLNodeKind kind, QString stringValue)
    : mKind(kind), mStringValue(std::move(stringValue))
{
}

// Children held elsewhere live on, so their parent pointers must be cleared here.
XMLNode::~XMLNode()
{
    removeAllChildren();
}

QString XMLNode::kindName() const
{
    return kindName(mKind);
}

QString XMLNode::kindName(XMLNodeKind kind)
{
    static const std::array<QString, 12> names {
        QStringLiteral("Document"),
        QStringLiteral("Element"),
        QStringLiteral("Attribute"),
        QStringLiteral("Namespace"),
        QStringLiteral("Processing Instruction"),
        QStringLiteral("Comment"),
        QStringLiteral("Text"),
        QStringLiteral("DTD"),
        QStringLiteral("Entity Declaration"),
        QStringLiteral("Attribute Declaration"),
        QStringLiteral("Element Declaration"),
        QStringLiteral("Notation Declaration"),
    };
    // Kinds count from 1, the array from 0: value 1 gives "Document". Values outside the array
    // give an empty string.
    const int index = static_cast<int>(kind) - 1;
    return index >= 0 && index < int(names.size()) ? names[index] : QString();
}

XMLDocument *XMLNode::rootDocument() const
{
    const XMLNode *top = this;
    while (top->mParent)
        top = top->mParent;
    return top->mKind == XMLNodeKind::Document
        ? static_cast<XMLDocument *>(const_cast<XMLNode *>(top))
        : nullptr;
}

// The child must not be null. A node has one parent at a time, so it leaves its old one first;
// adding it again to the same parent moves it to the end.
void XMLNode::addChild(std::shared_ptr<XMLNode> child)
{
    if (child->mParent)
        child->mParent->removeChild(child.get());
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

void XMLNode::removeChild(const XMLNode *child)
{
    const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                    [child](const auto &node) { return node.get() == child; });
    if (found == mChildren.end())
        return;
    (*found)->mParent = nullptr;
    // May destroy the node, so its parent pointer is cleared before this.
    mChildren.erase(found);
}

void XMLNode::removeAllChildren()
{
    for (const std::shared_ptr<XMLNode> &child : mChildren)
        child->mParent = nullptr;
    mChildren.clear();
}

QString XMLNode::stringValue() const
{
    if (mKind != XMLNodeKind::Document && mKind != XMLNodeKind::Element)
        return mStringValue;
    // Only text nodes contribute: x<b>y</b><!--c-->z inside an element gives "xyz".
    QString text;
    appendText(text);
    return text;
}

void XMLNode::appendText(QString &text) const
{
    if (mKind == XMLNodeKind::Text)
        text += mStringValue;
    for (const std::shared_ptr<XMLNode> &child : mChildren)
        child->appendText(text);
}

// Tests a node before its children and stops at the first match.
XMLNode *XMLNode::findUsingFunction(const std::function<bool(const XMLNode &)> &match)
{
    if (match(*this))
        return this;
    for (const std::shared_ptr<XMLNode> &child : mChildren)
        if (XMLNode *found = child->findUsingFunction(match))
            return found;
    return nullptr;
}
