/*
 * Holds an ordered list of fills and strokes and paints a path by running them one after another,
 * so later entries cover earlier ones. The list is optional, and having none differs from having
 * an empty one: plain drawing without a list strokes the bare path, while an empty list paints
 * nothing. Measuring, copying and host assignment walk the same list. Entries are owned by the
 * style and must not be null, since the loops use them without checking.
 */
#include "shared/annotations/KLStyle.h"

#include "shared/annotations/KLCommonStyles.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace {

// Merges several lambdas into one callable so std::visit can pick the one that matches the entry's
// type. A new kind of renderer without a matching lambda then fails to compile.
template<typename... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template<typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

bool isEnabled(const KLStyle::Renderer &renderer)
{
    return std::visit([](const auto &r) { return r && r->isEnabled(); }, renderer);
}

} // namespace

std::unique_ptr<KLStyle> KLStyle::defaultStyle()
{
    auto style = std::make_unique<KLStyle>();
    // The fill comes after the stroke here, so it paints over the inner half of the stroke until
    // replaceFill() or replaceStroke() changes the order.
    style->addStyleToList(std::make_unique<KLStroke>());
    style->addStyleToList(std::make_unique<KLFill>());
    return style;
}

void KLStyle::addStyleToList(Renderer renderer)
{
    if (!mStyleList)
        mStyleList.emplace();
    mStyleList->push_back(std::move(renderer));
}

const std::vector<KLStyle::Renderer> &KLStyle::getStyleList() const
{
    // A shared empty list lets callers loop without checking, but it also hides whether the style
    // has no list or an empty one.
    static const std::vector<Renderer> none;
    return mStyleList ? *mStyleList : none;
}

void KLStyle::removeStyles()
{
    // Empties the list but keeps it, so a style that had one draws nothing afterwards instead of
    // falling back to a bare stroke.
    if (mStyleList)
        mStyleList->clear();
}

void KLStyle::replaceFill(std::unique_ptr<KLFill> fill)
{
    if (!mStyleList)
        mStyleList.emplace();
    // Removes all fills, not just the first, so exactly one is left after the insertion.
    std::erase_if(*mStyleList, [](const Renderer &r) { return std::holds_alternative<std::unique_ptr<KLFill>>(r); });
    const auto firstStroke = std::find_if(mStyleList->begin(), mStyleList->end(),
                                          [](const Renderer &r) { return std::holds_alternative<std::unique_ptr<KLStroke>>(r); });
    // Going in before the first stroke keeps outlines on top: stroke, fill becomes new fill,
    // stroke. With no stroke, the search returns end() and the fill is appended.
    mStyleList->insert(firstStroke, std::move(fill));
}

void KLStyle::replaceStroke(std::unique_ptr<KLStroke> stroke)
{
    if (!mStyleList)
        mStyleList.emplace();
    std::erase_if(*mStyleList, [](const Renderer &r) { return std::holds_alternative<std::unique_ptr<KLStroke>>(r); });
    // The new stroke goes last and so paints over the fills.
    mStyleList->push_back(std::move(stroke));
}

void KLStyle::drawPath(const platform::BezierPath &path)
{
    if (!mStyleList) {
        if (platform::GraphicsContext *context = platform::GraphicsContext::current())
            context->strokePath(path);
        return;
    }
    for (Renderer &renderer : *mStyleList) {
        std::visit(Overloaded { [&](std::unique_ptr<KLFill> &fill) { fill->drawPath(path); },
                                [&](std::unique_ptr<KLStroke> &stroke) {
                                    // The phase belongs to the style and is handed to each stroke
                                    // just before drawing, so a change to mPhase takes effect at
                                    // the next draw.
                                    stroke->setPhase(mPhase);
                                    stroke->drawPath(path);
                                } },
                   renderer);
    }
}

void KLStyle::drawPath(const platform::BezierPath &path, const platform::AffineTransform &transformation)
{
    // Unlike the overload without a transformation, this one draws nothing when there is no list.
    if (!mStyleList)
        return;
    for (Renderer &renderer : *mStyleList) {
        std::visit(Overloaded { [&](std::unique_ptr<KLFill> &fill) { fill->drawPath(path, transformation); },
                                [&](std::unique_ptr<KLStroke> &stroke) {
                                    stroke->setPhase(mPhase);
                                    stroke->drawPath(path, transformation);
                                } },
                   renderer);
    }
}

void KLStyle::drawPath(const platform::BezierPath &path, Renderer &renderer)
{
    // Only this single-entry overload tests for a null or disabled renderer; the list loops call
    // drawPath() on each entry regardless.
    if (isEnabled(renderer))
        std::visit([&](auto &r) { r->drawPath(path); }, renderer);
}

QSizeF KLStyle::extraSpaceNeeded() const
{
    QSizeF largest(0, 0);
    for (const Renderer &renderer : getStyleList()) {
        const QSizeF space = std::visit([](const auto &r) { return r->extraSpaceNeeded(); }, renderer);
        // Entries surround the same path, so the largest width and height count, not the sum: 4 by
        // 2 and 3 by 5 need 4 by 5.
        largest = { std::max(largest.width(), space.width()), std::max(largest.height(), space.height()) };
    }
    return largest;
}

QRectF KLStyle::addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const
{
    QRectF occupied = platform::geom::zeroRect();
    for (const Renderer &renderer : getStyleList()) {
        occupied = platform::geom::unionRect(
            occupied, std::visit([&](const auto &r) { return r->addExtraSpaceOccupiedForPath(path); }, renderer));
    }
    return occupied;
}

// Reaches only entries now in the list; one added later has no host from here until this is called
// again.
void KLStyle::setHostObject(const std::shared_ptr<KLCommonStyles> &host)
{
    if (!mStyleList)
        return;
    for (Renderer &renderer : *mStyleList) {
        std::visit(Overloaded { [&](std::unique_ptr<KLFill> &fill) { fill->setHost(host); },
                                [&](std::unique_ptr<KLStroke> &stroke) { stroke->setHost(host); } },
                   renderer);
    }
}

// Copies each renderer, so the two styles share none. A missing list stays missing in the copy,
// which keeps the bare-stroke fallback.
std::unique_ptr<KLStyle> KLStyle::copyWithZone() const
{
    auto copy = std::make_unique<KLStyle>();
    copy->mPhase = mPhase;
    if (!mStyleList)
        return copy;
    copy->mStyleList.emplace();
    // The lambda names Renderer as its return type because fills and strokes return different
    // pointer types, and std::visit needs a single one.
    for (const Renderer &renderer : *mStyleList)
        copy->mStyleList->push_back(std::visit([](const auto &r) -> Renderer { return r->copyWithZone(); }, renderer));
    return copy;
}
