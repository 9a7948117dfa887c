#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <QImage>

class KLCaptureControllerDelegate;
class KLCaptureImage;

// Turns a capture id into images and hands them to its delegate. Every id
// takes the whole desktop for now: the union of the displays, grabbed through
// platform::ScreenGrabber with the pointer when "CaptureMousePointer" is on,
// on the next turn of the event loop; the selection and the other capture
// modes replace that. While a capture runs the status holds bit 0x02; it is
// cleared whatever the capture's end. Main thread only.
class KLCaptureController : public QObject
{
public:
    inline static const QString kCaptureMousePointerKey = QStringLiteral("CaptureMousePointer");

    void setDelegate(KLCaptureControllerDelegate *delegate) { mDelegate = delegate; }
    KLCaptureControllerDelegate *delegate() const { return mDelegate; }

    // Starts the capture; a request while one runs is ignored.
    void captureWithId(qint32 captureId);
    bool isCapturing() const { return mCapturing; }
    bool isInTimedCaptureMode() const { return false; }

    // The picture as a capture hands it on: PNG data and its scale.
    static KLCaptureImage captureImage(const QImage &picture);

private:
    void grabDesktop();
    void endCapture();

    KLCaptureControllerDelegate *mDelegate = nullptr;
    bool mCapturing = false;
};
