#pragma once

#include "helper/recording/KLRecordSelection.h"

#include "helper/capture/KLCaptureWindowDelegate.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "shared/interaction/KLAnnotationObject.h"
#include "shared/records/KLRecordRequest.h"

#include "platform/capture/GlobalInput.h"

#include <QObject>

#include <memory>

class KLCaptureSessionSurface;
class KLRecordButtonController;
class KLCaptureWindowController;
class KLSelectionScreenRecordSessionManager;
namespace platform {
class Event;
}

// What a recording records, chosen over the overlays of every display
// under the recording assistant: a rectangle drawn for an area recording, a
// display clicked for a screen recording (or, on one display, the display
// under the pointer at once). Return or a double-click on the choice asks
// to record it; Escape gives the recording up. Once recording starts the
// overlays go, so that nothing of them is recorded. Main thread only.
class KLSelectionRecordController : public QObject,
                                    public KLRecordSelection,
                                    public KLCaptureWindowDelegate,
                                    public KLSelectionSessionOwner
{
public:
    KLSelectionRecordController(KLRecordKind kind, KLRecordSelectionDelegate &delegate);
    ~KLSelectionRecordController() override;

    KLSelectionScreenRecordSessionManager *session() const { return mSession.get(); }
    KLCaptureWindowController *overlays() const { return mOverlays.get(); }
    // The record button over the chosen display, with several displays; none before.
    KLRecordButtonController *recordButton() const { return mRecordButton.get(); }

    // --- KLRecordSelection -------------------------------------------------------------------
    void startAreaSelectionRecordingSession() override;
    void startScreenSelectionRecordingSession() override;
    void didPrepareForRecording() override {}
    void continueRecording() override;
    void startRecording() override;
    void willStartRecording() override;
    void didStartRecordingWithCompletion(std::function<void()> started) override;
    void willStopRecording() override;
    KLRecordingSettings::RecordArea recordArea() const override;
    // The area for a global rectangle (top-left origin); empty: its whole display.
    static KLRecordingSettings::RecordArea recordAreaFor(const QRectF &global, const QPointF &displayPoint);

    // --- The overlays' events ----------------------------------------------------------------
    void mouseDown(QMouseEvent *event) override;
    void mouseUp(QMouseEvent *event) override;
    void mouseMoved(QMouseEvent *event) override;
    void mouseDragged(QMouseEvent *event) override;
    void keyDown(QKeyEvent *event) override;
    void keyUp(QKeyEvent *event) override;
    void drawObjects(QPainter &painter, const QRectF &rect) override;

    // --- KLSelectionSessionOwner -------------------------------------------------------------
    QList<quint32> ownedWindowList() const override;
    void didTriggerCaptureAction() override;
    void didTriggerCancelCaptureSession() override;
    void didTriggerTimedCaptureAction() override {}
    bool isTimedFullScreenCapture() const override { return false; }

private:
    void prepareSession();
    void endSession();
    bool forward(QMouseEvent *event, int type);
    // The chosen shape's rectangle in global coordinates (y down).
    static QRectF globalRect(const KLAnnotationObject &shape);
    // A screen recording of several displays shows the button over the chosen one.
    void updateRecordButton();

    KLRecordKind mKind;
    KLRecordSelectionDelegate &mDelegate;
    std::unique_ptr<KLCaptureWindowController> mOverlays;
    std::shared_ptr<KLCaptureSessionSurface> mSurface;
    // Loaded with the first session, which moves the pointer through it.
    std::unique_ptr<platform::GlobalInput> mInput;
    std::shared_ptr<KLSelectionScreenRecordSessionManager> mSession;
    std::unique_ptr<KLRecordButtonController> mRecordButton;
    // The global rectangle chosen, kept once recording starts.
    QRectF mChosen;
    QPointF mChosenDisplayPoint;
    QMetaObject::Connection mScreensChanged;
    bool mFrozen = false;
};
