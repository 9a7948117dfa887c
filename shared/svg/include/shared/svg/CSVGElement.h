#pragma once

#include "shared/svg/XMLElement.h"

#include "platform/foundation/ClassRegistry.h"

#include <QString>

#include <memory>

class CSVGDocument;
class CSVGRenderer;
class CSVGStyle;

// The notification posted, with the element's document as sender and no
// user info, when an element's activity changes.
inline const QString CSVGDocumentDidChangeNotification = QStringLiteral("CSVGDocumentDidChangeNotification");

// An element of an artwork document. Elements draw themselves into a
// renderer: renderElement() brackets render() with the element's own
// transform and style (prerender/postrender). Each element kind the reader
// knows is a subclass registered under its element name in
// platform::ClassRegistry<CSVGElement>; every other name stays a plain
// CSVGElement, which draws nothing.
class CSVGElement : public XMLElement
{
public:
    CSVGElement();
    ~CSVGElement() override;

    // The element for a start tag: of the class registered under the exact
    // (case-sensitive) name, else a plain element. The namespace is kept
    // but not consulted.
    static std::shared_ptr<CSVGElement> elementWithName(const QString &name, const QString &URI);
    // The same, made by the factory registered under the name (empty for a
    // name without a class).
    static std::shared_ptr<CSVGElement>
    elementWithFactory(const platform::ClassRegistry<CSVGElement>::Factory &factory, const QString &name,
                       const QString &URI);

    // The artwork document the element is in, or null.
    CSVGDocument *document() const;

    bool active() const { return mActive; }
    // Posts CSVGDocumentDidChangeNotification when the value changes.
    void setActive(bool active);

    // The element's style, made at the first request from the initial style
    // (style()) or from parent (styleWithStyle()) and the element's own
    // properties, and kept from then on: later requests answer the kept
    // style whatever parent they pass.
    std::shared_ptr<CSVGStyle> style();
    std::shared_ptr<CSVGStyle> styleWithStyle(const CSVGStyle *parent);

    // Nothing when inactive; else prerender, render, postrender.
    void renderElement(CSVGRenderer &renderer);
    // Pushes the element's transform and style on the renderer.
    void prerender(CSVGRenderer &renderer);
    // Draws the element's content; a plain element draws nothing.
    virtual void render(CSVGRenderer &renderer);
    // Pops what prerender pushed.
    void postrender(CSVGRenderer &renderer);

protected:
    // The leading number of the attribute's text at single precision; 0
    // when the attribute is missing or has no leading number.
    double numberAttribute(const QString &name) const;
    // renderElement() of every child element, in document order.
    void renderChildren(CSVGRenderer &renderer);

private:
    bool mActive = true;
    std::shared_ptr<CSVGStyle> mStyle;
};
