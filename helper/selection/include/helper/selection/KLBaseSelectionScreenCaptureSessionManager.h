#pragma once

#include "shared/interaction/KLAnnotationToolSessionManager.h"
#include "shared/interaction/KLCoordinatePanelDatasource.h"

#include <QList>
#include <QVariantMap>

class KLAnnotationTool;
class KLCaptureShapeObject;
namespace platform {
class DisplayGeometry;
}
class KLCrosshairlinesBehavior;
class KLMagnifierBehavior;
class KLSelectionSessionOwner;

// The editing session over the helper's overlays while the user chooses what
// to capture: an area drawn with the area tool, windows with the window tool,
// or displays. It runs the interaction framework's session (creators,
// selection, drag, resize, arrow-key nudges, undo) over the session's own
// container and undo manager, and adds the choice of tool, the keys of the
// selection and the hooks to remember the last area.
//
// Keys: Return or keypad Enter with a shape chosen and no gesture under way
// ends the selection for a capture, Escape with no gesture under way
// cancels it (both on key-up); Ctrl+Z undoes and Ctrl+Shift+Z redoes. Alt
// alone switches an area selection to window choice.
//
// The chosen area under the pointer shows its close button, hidden while it
// is dragged, resized or rotated. The one selected area has the dimension
// panel under it, where its size can be typed or chosen.
//
// While an area is drawn or resized, the coordinate panel beside the pointer
// shows its size. With "MagnifierEnabledState" on, the magnifier follows the
// pointer while a rectangle is to be drawn and the pointer is over no shape;
// M turns it on and off. A crosshair follows the pointer likewise while a
// rectangle or circle is to be drawn.
//
// Selection types: 1 area, 2 window, 3 screen; tool ids "1003", "1002",
// "1004". Main thread only.
class KLBaseSelectionScreenCaptureSessionManager : public KLAnnotationToolSessionManager,
                                                   public KLCoordinatePanelDatasource
{
public:
    enum SelectionType : quint64 { kNoSelection = 0,
                                   kAreaSelection = 1,
                                   kWindowSelection = 2,
                                   kScreenSelection = 3 };
    inline static const QString kWindowToolId = QStringLiteral("1002");
    inline static const QString kAreaToolId = QStringLiteral("1003");
    inline static const QString kScreenToolId = QStringLiteral("1004");
    inline static const QString kAreaShapeTypeKey = QStringLiteral("KLScreenCaptureSelectionAreaShapeType");
    inline static const QString kRememberLastSelectionKey = QStringLiteral("RememberLastSelection");

    ~KLBaseSelectionScreenCaptureSessionManager() override;

    void setOwner(KLSelectionSessionOwner *owner) { mOwner = owner; }
    KLSelectionSessionOwner *owner() const { return mOwner; }

    // A new tool for the selection type (the area tool with the shape type
    // of info's kAreaShapeTypeKey); the first call begins the session and
    // brings back the remembered area when there is one on the displays.
    std::shared_ptr<KLAnnotationTool> configureToolType(quint64 selectionType, const QVariantMap &info = {});
    virtual void switchToTool(const std::shared_ptr<KLAnnotationTool> &tool);
    quint64 areaSelectionType() const { return mAreaSelectionType; }
    quint64 sessionStartScreenCaptureType() const { return mSessionStartScreenCaptureType; }
    qint32 cachedSelectionCaptureShapeType() const { return mCachedSelectionCaptureShapeType; }
    bool isInteractable() const { return eventManager() != nullptr; }

    void beginSession() override;
    void endSession() override;
    // Remembers or forgets the selection and stops taking events.
    void stopInteractionSession();

    // The events of the overlays, in overlay points.
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event);
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event);
    virtual void keyDown(const platform::Event &event);
    void keyUp(const platform::Event &event);
    void flagsChanged(const platform::Event &event);

    // The chosen shape the pointer designates: of two shapes under it, the
    // one enclosed by the other.
    KLAnnotationObject captureShapeObjectUnderMousePoint(const QPointF &point) const;
    static bool isWindowObject(const KLAnnotationObject &shape);
    static bool isScreenObject(const KLAnnotationObject &shape);
    bool checkIfWindowWithIdIsSelected(quint32 windowId) const;
    bool checkIfScreenWithIdIsSelected(quint32 displayId) const;
    // Each window and each display can be chosen once.
    bool canCreateObject(const KLAnnotationObject &shape) const override;
    // The capture's own windows, which the window tool passes over.
    virtual QList<quint32> excludedWindowIds() const;
    std::shared_ptr<KLMagnifierBehavior> magnifierBehavior() const;
    // Whether the active tool offers the magnifier: the area tool drawing rectangles.
    virtual bool isMagnifierSupported() const;
    void toggleMagnifierState();
    // Whether the active tool offers the crosshair: the area tool drawing
    // rectangles or circles.
    virtual bool isCrosshairlinesSupported() const;

    // The chosen shapes whose centre lies on none of the displays (overlay
    // coordinates; overlayOrigin is the overlay's origin in screen
    // coordinates), last first.
    KLAnnotationObjects shapesOffDisplays(const platform::DisplayGeometry &displays, const QPointF &overlayOrigin) const;

    // The chosen windows, each only where no other window covers it, the
    // areas and the pending shape.
    virtual void drawSelection(const QRectF &rect);

    // KLCoordinatePanelDatasource; the pending object is the shape the active tool is drawing.
    KLAnnotationObject getPendingObject() const override;
    KLAnnotationObjects getSelectedObjects_coordinatePanelDatasource() const override { return selectedAnnotations(); }
    // The scale of the display under the area's centre, as the dimension
    // panel takes it: both read in the pixels of the capture.
    qreal coordinatePanelPixelsPerPoint(const KLAnnotationObject &measured) const override;

    bool shouldActiveSelectionModeForActiveTool() const override;
    // The window and screen tools stay on top when they add a shape or
    // make none: they choose one window or display after another.
    void addObject(const KLAnnotationObject &annotation, const QVariantMap &info) override;
    using KLAnnotationToolSessionManager::addObject;
    void didCreateDummyObject() override;
    bool supportsRubberbandSelection() const override { return false; }
    bool supportsOptionDrag() const override { return false; }

    // The selection and the gestures on a chosen shape, passed on to the
    // behaviours that follow one.
    void addToSelection(const KLAnnotationObject &annotation) override;
    void removeSelection(const KLAnnotationObject &annotation) override;
    void willStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didEndAnnotationActionDragOnEvent(const platform::Event &event) override;
    void willStartAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;
    void didEndAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;
    void willStartAnnotationActionRotate() override;
    void didEndAnnotationActionRotate() override;

protected:
    // The creators of the three tools.
    virtual std::shared_ptr<KLBaseEventHandler> areaSelectionCreator() const = 0;
    virtual std::shared_ptr<KLBaseEventHandler> windowSelectionCreator() const = 0;
    virtual std::shared_ptr<KLBaseEventHandler> screenSelectionCreator() const { return nullptr; }
    virtual bool shouldRememberSelection() const;
    virtual void rememberSelection() {}
    virtual void forgetSelection() {}
    virtual KLAnnotationObject recallSelectionForTool(const KLAnnotationTool &) { return nullptr; }
    virtual bool shouldSwitchToWindowModeOnOptionKey() const { return true; }
    virtual bool isCloseOverlayBehaviorSupported() const { return true; }
    virtual bool supportsDimentionPanelBehaviour() const { return true; }
    // Adds the behaviours of the session, in the order they get the events;
    // the crosshair, the magnifier, the coordinate panel, the close
    // buttons and the dimension panel here. The close buttons and the
    // dimension panel also follow the shapes (KLAnnotationAttachedBehavior).
    virtual void defineBehaviors();

private:
    KLSelectionSessionOwner *mOwner = nullptr;
    std::shared_ptr<KLUndoManager> mCaptureSessionUndoManager;
    std::shared_ptr<KLAnnotationsContainerInterface> mObjectContainer;
    quint64 mAreaSelectionType = kNoSelection;
    quint64 mSessionStartScreenCaptureType = kNoSelection;
    qint32 mCachedSelectionCaptureShapeType = 0;
    // The frames of the windows above each chosen window, asked of the
    // window system once per window and session.
    std::map<quint32, QList<QRectF>> mWindowsAbove;
    QList<std::shared_ptr<KLEventBehavior>> mAttachedBehaviors;
};
