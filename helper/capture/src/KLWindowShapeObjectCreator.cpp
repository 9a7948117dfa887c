/*
 * Picks what a click at a point would capture: the window there or, failing that, the whole
 * display. The detection goes through the catalog's windows at the point, takes the first that is
 * visible, not excluded and not see-through there, and describes it in a Shape. A shape that is
 * large enough becomes the pending one. The description can then be turned into a dictionary with
 * text forms of its origin and size.
 */
#include "helper/capture/KLWindowShapeObjectCreator.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/WindowCatalog.h"
#include "platform/graphics/Geometry.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcFinder, "pixmosa.helper.capture")

using platform::WindowType;

// The levels of the kinds of windows, lowest first, as the capture code
// orders them.
constexpr qint32 kDesktopLevel = -2147483623;
constexpr qint32 kNormalLevel = 0;
constexpr qint32 kFloatingLevel = 3;
constexpr qint32 kDockLevel = 20;
constexpr qint32 kPopUpMenuLevel = 101;

// Whether the window's pixel at the point shows: always where windows are
// pictured as the screen shows them (no see-through parts are known).
bool isOpaqueAt(const platform::WindowInfo &window, const QPointF &point)
{
    platform::ScreenGrabber &grabber = platform::ScreenGrabber::shared();
    if (!(grabber.capabilities() & platform::ScreenGrabber::kGrabsCoveredWindows))
        return true;
    // The pointer is left out, since it sits at this very point and could pass for an opaque part
    // of the window.
    const platform::Result<QImage> pixel = grabber.grabWindow(window.id, QRectF(point, QSizeF(1, 1)), false);
    // A pixel that cannot be read counts as opaque, so the window can still be picked instead of
    // being passed over.
    if (!pixel || pixel->isNull())
        return true;
    // Only full transparency lets the search go on to the next window; an alpha of 1 out of 255
    // already counts as showing.
    return qAlpha(pixel->pixel(0, 0)) != 0;
}

} // namespace

QVariantMap KLWindowShapeObjectCreator::ShapeInfo::toDictionary() const
{
    QVariantMap dictionary {
        { QStringLiteral("ImageOption"), imageOption },
        { QStringLiteral("ListOption"), listOption },
        { QStringLiteral("windowLevel"), windowLevel },
        { QStringLiteral("windowID"), windowId },
        { QStringLiteral("windowOrigin"), platform::geom::stringFromPoint(windowOrigin) },
        { QStringLiteral("windowSize"), platform::geom::stringFromSize(windowSize) },
        { QStringLiteral("WindowTitle"), windowTitle },
        { QStringLiteral("applicationName"), applicationName },
    };
    // The key is there only when the state is true, so readers must take a missing key as false.
    if (floatingWindow)
        dictionary.insert(QStringLiteral("FloatingWindowStateKey"), true);
    return dictionary;
}

qint32 KLWindowShapeObjectCreator::windowLevel(const platform::WindowInfo &window)
{
    switch (window.type) {
    case WindowType::Desktop: return kDesktopLevel;
    case WindowType::Dock: return kDockLevel;
    case WindowType::Menu:
    case WindowType::DropdownMenu:
    case WindowType::PopupMenu: return kPopUpMenuLevel;
    // isAbove matters only for types without a case of their own: a dock keeps 20 whether it is
    // above or not.
    default: return window.isAbove ? kFloatingLevel : kNormalLevel;
    }
}

bool KLWindowShapeObjectCreator::isExcluded(const platform::WindowInfo &window) const
{
    // An exclusion may name the window itself or its top-level window, so either match is enough.
    return mExcludedWindowIds.contains(window.id) || mExcludedWindowIds.contains(window.topLevel);
}

std::optional<platform::WindowInfo> KLWindowShapeObjectCreator::visibleWindowAtPoint(const QPointF &point) const
{
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windowsAtPoint(point);
    // A failed listing looks like an empty spot to the caller, which then falls back to the
    // display.
    if (!windows) {
        qCInfo(lcFinder).noquote() << "no window is known under the pointer:" << windows.error().localizedDescription();
        return std::nullopt;
    }
    for (const platform::WindowInfo &window : *windows) {
        // The list's order decides, as the first match wins. The opacity test stands last because
        // it may need a grab, which the cheaper tests spare for windows that are out anyway.
        if (window.isVisible && !window.isMinimized && !isExcluded(window) && isOpaqueAt(window, point))
            return window;
    }
    return std::nullopt;
}

bool KLWindowShapeObjectCreator::detectAndHighlightWindowAtPoint(const QPointF &point)
{
    const KLMultipleScreenCaptureUtility screens;
    Shape shape;
    if (const std::optional<platform::WindowInfo> window = visibleWindowAtPoint(point)) {
        shape.bounds = window->frame;
        shape.info.listOption = kSingleWindowListOption;
        shape.info.windowLevel = windowLevel(*window);
        shape.info.windowId = window->id;
        shape.info.floatingWindow = isFloatingWindow(window->id);
        shape.info.windowTitle = window->title;
        shape.info.applicationName = window->ownerName;
    } else {
        // A point on no display gives a rectangle with sides of 0, which then meets the size check
        // below.
        shape.bounds = screens.geometry().displayRectInScreenCoordinatesForPoint(point).value_or(QRectF());
    }
    // With y running upwards, bottom() is the upper edge: a frame at y 200 with a height of 300
    // has it at 500, which a flip about a height of 1080 turns into 580 from the top.
    const QPointF topLeft = screens.geometry().flipTransform().transformPoint(QPointF(shape.bounds.left(), shape.bounds.bottom()));
    shape.info.windowOrigin = topLeft;
    shape.info.windowSize = shape.bounds.size();
    // Returning here leaves the earlier pending shape in place, so callers must heed the result
    // before using it.
    if (shape.bounds.width() < kMinimumSide || shape.bounds.height() < kMinimumSide)
        return false;
    mPendingShape = shape;
    return true;
}
