#pragma once

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureControllerDelegate.h"

#include "testsupport/TestDesktop.h"

#include <QImage>
#include <QRect>
#include <optional>

namespace capturetest {

constexpr int kScreenHeight = 1024;

// The red the tests paint windows and overlays with.
constexpr QRgb kRed = 0xffd02020;

// A root-window rectangle (top-left, y down) in the screen coordinates of the
// capture code (y up).
inline QRectF yUp(const QRect &root)
{
    return { qreal(root.x()), qreal(kScreenHeight - root.y() - root.height()), qreal(root.width()),
             qreal(root.height()) };
}

inline QPointF yUp(const QPoint &root)
{
    return { qreal(root.x()), qreal(kScreenHeight - root.y()) };
}

// A window manager on the desktop, and a compositing manager when asked.
[[nodiscard]] inline bool startManagers(TestDesktop &desktop, bool compositor)
{
    return desktop.startWindowManager() && (!compositor || desktop.startCompositor());
}

// The end of one capture as the helper's application delegate hears it.
class CaptureEnd : public KLCaptureControllerDelegate
{
public:
    void captureDidEndWithInfo(const KLCaptureResult &info, const QList<QImage> &) override { result = info; }
    void captureDidEndWithImage(const KLCaptureImage &) override {}
    void captureDidEndWithError(const platform::Error &failure) override { error = failure; }
    void captureDidCancelled() override { ++cancels; }
    // Whether the end was told when the windows were to come back, for each time.
    void showAllWindow() override { windowsShown.append(ended()); }

    bool ended() const { return result || error || cancels > 0; }
    // The pictures of the result, decoded.
    QList<QImage> pictures() const
    {
        QList<QImage> decoded;
        for (const KLCaptureImage &image : result ? result->images : QList<KLCaptureImage>())
            decoded.append(QImage::fromData(image.capturedImage.value_or(QByteArray()), "PNG"));
        return decoded;
    }

    std::optional<KLCaptureResult> result;
    std::optional<platform::Error> error;
    int cancels = 0;
    QList<bool> windowsShown;
};

// A window of the desktop in one colour with a patch of another.
inline TestDesktop::WindowSpec colouredWindow(const QRect &rect, QRgb colour, QRgb patchColour)
{
    TestDesktop::WindowSpec spec;
    spec.rect = rect;
    spec.colour = colour;
    spec.patches = { { QRect(10, 10, 40, 30), patchColour } };
    spec.title = "Known colours";
    spec.className = "Pixmosa-Test";
    return spec;
}

} // namespace capturetest
