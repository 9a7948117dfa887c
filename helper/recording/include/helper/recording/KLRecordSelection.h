#pragma once

#include "helper/recording/KLRecordingSettings.h"

#include <QEvent>
#include <QPointF>
#include <QRectF>

#include <functional>

// What the area selection tells the record controller, on the main thread.
class KLRecordSelectionDelegate
{
public:
    virtual ~KLRecordSelectionDelegate() = default;

    // The session is ready for the recording assistant (at once after a start).
    virtual void addRecordingAssistentPanel() = 0;
    virtual void removeRecordingAssistentPanel() = 0;
    // The user chose the area (or the screen) and asks to record it.
    virtual void performRecording() = 0;
    // Escape or the close button before recording: nothing is recorded.
    virtual void didExecuteCancelRecordAction() = 0;
    virtual void didChangeDisplayCount() = 0;
    // Whether a mouse event at that global point (top-left origin) may reach
    // the selection; false over the assistant or while it is dragged.
    virtual bool validateEvent(QEvent::Type type, const QPointF &globalPoint) = 0;
    // The assistant's frame, which the dimension panel keeps clear of.
    virtual QRectF getOverlappingFrame() const = 0;
};

// The choice of what to record, as the record controller drives it: a
// rectangle drawn over the screens or a whole screen, chosen under the
// recording assistant, frozen once recording starts. Main thread only.
class KLRecordSelection
{
public:
    virtual ~KLRecordSelection() = default;

    // Starts the session without an overlay; the delegate hears
    // addRecordingAssistentPanel() at once.
    virtual void startAreaSelectionRecordingSession() = 0;
    virtual void startScreenSelectionRecordingSession() = 0;
    virtual void didPrepareForRecording() = 0;
    // The assistant's record action: the overlay comes and the user chooses.
    virtual void continueRecording() = 0;
    // The assistant's own record button (one display, whole screen): the
    // screen is chosen at once and performRecording() follows.
    virtual void startRecording() = 0;
    // The count-down begins: the selection is frozen.
    virtual void willStartRecording() = 0;
    // Recording begins: the frame loses its stroke; `started` runs two turns
    // of the main loop later, once the overlay shows nothing.
    virtual void didStartRecordingWithCompletion(std::function<void()> started) = 0;
    virtual void willStopRecording() = 0;
    // What was chosen, for the recording settings.
    virtual KLRecordingSettings::RecordArea recordArea() const = 0;
};
