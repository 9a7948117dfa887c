#include "shared/svg/CSVGGradientElement.h"

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGPaintServerGradient.h"
#include "shared/svg/CSVGStopElement.h"
#include "shared/svg/NSAffineTransformSVGExtensions.h"

#include <QScopedValueRollback>

#include <typeinfo>

namespace {

// The gradients collecting their properties on this thread, each for the
// one that refers to it. A chain of references ends where elements stop
// nesting in a document, before it can exhaust the stack.
thread_local int tNestedReferences = 0;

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
            stops.push_back({stop.color(), stop.offset()});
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
    const QScopedValueRollback<bool> collecting(mCollecting, true);
    const QString reference = attributeForName(QStringLiteral("xlink:href")).value_or(QString());
    CSVGDocument *owner = document();
    if (reference.startsWith(u'#') && owner)
        if (auto *other = dynamic_cast<CSVGGradientElement *>(owner->elementWithId(reference.mid(1))))
            inheritFrom(*other);

    mUnits = 1;
    mTransform = platform::AffineTransform();
    if (const std::optional<QString> text = attributeForName(QStringLiteral("gradientTransform")))
        NSAffineTransformSVGExtensions::setFromSVGTransformAttribute(mTransform, *text);
    const QString spread = attributeForName(QStringLiteral("spreadMethod")).value_or(QString());
    mSpreadMethod = spread == u"pad" ? 1 : spread == u"repeat" ? 2 : spread == u"reflect" ? 3 : 0;
    if (std::vector<CSVGGradientStop> own = buildStops(); !own.empty())
        mStops = std::move(own);
}

void CSVGGradientElement::inheritFrom(CSVGGradientElement &other)
{
    if (other.mCollecting || tNestedReferences >= XMLDocument::kMaximumDepth)
        return;
    const QScopedValueRollback<int> nesting(tNestedReferences, tNestedReferences + 1);
    other.collectProperties();
    copyPropertiesOf(other);
}

void CSVGGradientElement::copyPropertiesOf(const CSVGGradientElement &other)
{
    mUnits = other.mUnits;
    mSpreadMethod = other.mSpreadMethod;
    mTransform = other.mTransform;
    mStops = other.mStops;
}
