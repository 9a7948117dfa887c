/*
 * Turns a document's zoom, scroll position and image scale into a map for storing, and reads them
 * back with defaults for missing or wrongly typed values. Taking a stored state also locks the
 * scroll ratio, so later calls of setScrollPointRatio change nothing while the lock lasts.
 */
#include "shared/capturedocuments/KLDocumentViewState.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include "shared/documents/KLInfoValue.h"

#include "platform/foundation/PropertyList.h"

#include <optional>

namespace {

// A stored number, whole or real; none for anything else.
std::optional<double> storedViewNumber(const QVariant &value)
{
    switch (platform::PropertyList::kindOf(value)) {
    case platform::PropertyList::Kind::Real:
    case platform::PropertyList::Kind::Integer:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

KLDocumentViewState::~KLDocumentViewState() = default;

void KLDocumentViewState::setScrollPointRatio(const QPointF &ratio)
{
    if (!mZoomLocked)
        mScrollPointRatio = ratio;
}

QVariantMap KLDocumentViewState::storedViewState() const
{
    return {
        { kZoomRatioInPercentage, float(mZoomRatioInPercentage) },
        { kScrollPointRatio, QVariantMap { { kScrollPointRatioX, float(mScrollPointRatio.x()) }, { kScrollPointRatioY, float(mScrollPointRatio.y()) } } },
        { kImageScale, float(mDocumentScaleFactor) },
        { kCustomZoomed, mCustomZoomed },
    };
}

void KLDocumentViewState::takeStoredViewState(const QVariantMap &state)
{
    if (const std::optional<double> zoom = storedViewNumber(state.value(kZoomRatioInPercentage))) {
        mZoomRatioInPercentage = *zoom;
        mCustomZoomed = KLInfoValue::integerValue(state.value(kCustomZoomed)) != 0;
    } else {
        // Without a stored zoom the current ratio stays, but it no longer counts as custom.
        mCustomZoomed = false;
    }
    const QVariantMap scroll = state.value(kScrollPointRatio).toMap();
    const std::optional<double> x = storedViewNumber(scroll.value(kScrollPointRatioX));
    const std::optional<double> y = storedViewNumber(scroll.value(kScrollPointRatioY));
    // Both coordinates or neither: a stored x of 0.2 without y gives the centre, (0.5, 0.5).
    mScrollPointRatio = x && y ? QPointF(*x, *y) : QPointF(0.5, 0.5);
    mDocumentScaleFactor = storedViewNumber(state.value(kImageScale)).value_or(1.0);
    mZoomLocked = true;
}
