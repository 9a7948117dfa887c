#include "shared/svg/CSVGGradientElement.h"

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGPaintServerGradient.h"
#include "shared/svg/CSVGStopElement.h"
#include "shared/svg/NSAffineTransformSVGExtensions.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <typeinfo>

namespace {

// Set while a gradient has the chain of gradients it refers to collect their
// properties on this thread: each of them then collects its own only, and the
// chain is walked in a loop rather than by recursion, whatever its length.
thread_local bool tCollectingAlongReferences = false;

} // namespace

CSVGGradientElement::CSVGGradientElement() = default;

CSVGGradientElement::~CSVGGradientElement() = default;

std::vector<CSVGGradientStop> CSVGGradientElement::buildStops() const
{
    std::vector<CSVGGradientStop> stops;
    for (const std::shared_ptr<XMLNode> &child : children()) {
        const XMLNode &node = *child;
        if (typeid(node) == typeid(CSVGStopElement)) {
            const auto &stop = static_cast<const CSVGStopElement &>(node);
            stops.push_back({ stop.color(), stop.offset() });
        }
    }
    return stops;
}

void CSVGGradientElement::buildGradient()
{
    collectProperties();
    CSVGPaintServerGradient &server = *paintServer();
    server.setGradientUnit(mUnits);
    server.setGradientTransform(mTransform);
    server.setGradientSpreadMethod(mSpreadMethod);
    server.setGradientStops(mStops);
}

std::shared_ptr<CSVGPaintServerGradient> CSVGGradientElement::paintServer()
{
    if (!mPaintServer)
        mPaintServer = std::make_shared<CSVGPaintServerGradient>(this);
    return mPaintServer;
}

void CSVGGradientElement::collectProperties()
{
    if (!tCollectingAlongReferences)
        inheritAlongReferences();

    mUnits = 1;
    mTransform = platform::AffineTransform();
    if (const std::optional<QString> text = attributeForName(QStringLiteral("gradientTransform")))
        NSAffineTransformSVGExtensions::setFromSVGTransformAttribute(mTransform, *text);
    const QString spread = attributeForName(QStringLiteral("spreadMethod")).value_or(QString());
    mSpreadMethod = spread == u"pad" ? 1 : spread == u"repeat" ? 2
        : spread == u"reflect"                                 ? 3
                                                               : 0;
    if (std::vector<CSVGGradientStop> own = buildStops(); !own.empty())
        mStops = std::move(own);
}

void CSVGGradientElement::inheritFrom(CSVGGradientElement &other)
{
    other.collectProperties();
    copyPropertiesOf(other);
}

CSVGGradientElement *CSVGGradientElement::referencedGradient() const
{
    const QString reference = attributeForName(QStringLiteral("xlink:href")).value_or(QString());
    CSVGDocument *owner = document();
    if (!reference.startsWith(u'#') || !owner)
        return nullptr;
    return dynamic_cast<CSVGGradientElement *>(owner->elementWithId(reference.mid(1)));
}

void CSVGGradientElement::inheritAlongReferences()
{
    // This gradient and those its references lead to, up to a cycle or the limit.
    std::vector<CSVGGradientElement *> chain { this };
    while (int(chain.size()) <= XMLDocument::kMaximumDepth) {
        CSVGGradientElement *next = chain.back()->referencedGradient();
        if (!next || std::find(chain.begin(), chain.end(), next) != chain.end())
            break;
        chain.push_back(next);
    }
    // From the far end: each inherits from the next, which has inherited already.
    const QScopedValueRollback<bool> collecting(tCollectingAlongReferences, true);
    for (size_t index = chain.size() - 1; index > 0; --index)
        chain[index - 1]->inheritFrom(*chain[index]);
}

void CSVGGradientElement::copyPropertiesOf(const CSVGGradientElement &other)
{
    mUnits = other.mUnits;
    mSpreadMethod = other.mSpreadMethod;
    mTransform = other.mTransform;
    mStops = other.mStops;
}
