/*
 * Creates elements by tag name and walks them to draw. renderElement is the way in for a child: it
 * skips an inactive element, counts the rest against the renderer's limit, then runs prerender,
 * render and postrender, so that the transform and style pushed before drawing come off again
 * after it. Containers recurse through renderChildren, which leads back to renderElement.
 */
#include "shared/svg/CSVGElement.h"

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGRenderer.h"
#include "shared/svg/CSVGStyle.h"
#include "shared/svg/NSAffineTransformSVGExtensions.h"

#include "SVGNesting.h"
#include "SVGScanner.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"

#include <QScopedValueRollback>

CSVGElement::CSVGElement() = default;

CSVGElement::~CSVGElement() = default;

std::shared_ptr<CSVGElement> CSVGElement::elementWithName(const QString &name, const QString &URI)
{
    return elementWithFactory(platform::ClassRegistry<CSVGElement>::shared().factory(name), name, URI);
}

std::shared_ptr<CSVGElement>
CSVGElement::elementWithFactory(const platform::ClassRegistry<CSVGElement>::Factory &factory, const QString &name,
                                const QString &URI)
{
    std::shared_ptr<CSVGElement> element;
    // A name with no registered class still becomes a plain CSVGElement. Its render is empty and
    // doesn't visit children, so nothing beneath it is drawn either.
    if (factory)
        element = factory();
    else
        element = std::make_shared<CSVGElement>();
    element->setName(name, URI);
    return element;
}

CSVGDocument *CSVGElement::document() const
{
    return dynamic_cast<CSVGDocument *>(rootDocument());
}

void CSVGElement::setActive(bool active)
{
    if (active == mActive)
        return;
    mActive = active;
    platform::NotificationCenter::defaultCenter().post(CSVGDocumentDidChangeNotification,
                                                       rootDocument());
}

std::shared_ptr<CSVGStyle> CSVGElement::style()
{
    return styleWithStyle(nullptr);
}

std::shared_ptr<CSVGStyle> CSVGElement::styleWithStyle(const CSVGStyle *parent)
{
    // Built once: the parent given to the first call counts, and later calls get the same style
    // whatever they pass.
    if (!mStyle) {
        auto style = std::make_shared<CSVGStyle>(parent);
        style->setFromSVGElement(*this);
        // Stored only when complete, so an exception while reading the attributes leaves no
        // half-filled style behind.
        mStyle = std::move(style);
    }
    return mStyle;
}

void CSVGElement::renderElement(CSVGRenderer &renderer)
{
    if (!mActive)
        return;
    renderer.countRenderedElement();
    // The count drops back on leaving the scope, also when a nested element throws on reaching a
    // limit.
    const QScopedValueRollback<int> nesting(tSVGRenderNesting, tSVGRenderNesting + 1);
    prerender(renderer);
    render(renderer);
    postrender(renderer);
}

void CSVGElement::prerender(CSVGRenderer &renderer)
{
    platform::AffineTransform transform;
    NSAffineTransformSVGExtensions::setFromSVGElement(transform, *this);
    renderer.pushTransform(transform);
    // Read before this element's own style goes on the stack, since the top is still the parent's.
    const std::shared_ptr<CSVGStyle> parent = renderer.peekStyle();
    renderer.pushStyle(styleWithStyle(parent.get()));
}

void CSVGElement::render(CSVGRenderer &) {}

void CSVGElement::postrender(CSVGRenderer &renderer)
{
    renderer.popStyle();
    renderer.popTransform();
}

double CSVGElement::numberAttribute(const QString &name) const
{
    return SVGScanner::leadingFloat(attributeForName(name).value_or(QString()));
}

void CSVGElement::renderChildren(CSVGRenderer &renderer)
{
    for (const std::shared_ptr<XMLNode> &child : children())
        if (auto *element = dynamic_cast<CSVGElement *>(child.get()))
            element->renderElement(renderer);
}
