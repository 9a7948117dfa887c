#pragma once

#include "app/videoeditor/KLOverlayTrackView.h"

#include <QRectF>
#include <QVariantMap>

#include <memory>

class KLMovieOverlayerController;
class KLUndoManager;

namespace platform {
class Event;
}

// The overlay's editing operations while the video editor is active:
// taking input or not (the player takes it in full screen), the in-place
// text box, the canvas crop and its undo, the palette's tool and timeline
// notifications, the keys the overlay claims (Return and keypad Enter in
// crop mode), and its answers as the editor's first responder and
// annotation-command handler.
//
// A crop registers its undo, and an undo registers the redo of what it
// undid, so a crop undone can be done again.
class KLOverlayEditingCommands
{
public:
    // Annotation commands by code.
    enum AnnotationAction { kFlipHorizontal = 0,
                            kFlipVertical = 1,
                            kLock = 2,
                            kUnlock = 3,
                            kBringToTop = 7 };

    explicit KLOverlayEditingCommands(KLMovieOverlayerController &overlay) : mOverlay(overlay) {}

    bool isUserInteractionEnabled() const { return mUserInteractionEnabled; }
    // Off: the text box closes, nothing stays selected and the overlay's
    // views send their events to the next handler.
    void setUserInteractionEnabled(bool enabled);
    void setNextUserInteractionHandler(const std::weak_ptr<KLOverlayEventHandler> &handler) { mNextHandler = handler; }

    bool textBoxIsVisible() const;
    // Ends in-place editing: the text goes to its annotation, which is deselected.
    void removeTextBox();
    bool isCropMode() const;
    // With undo: registers the return to the canvas of now first.
    void applyCrop(bool registerUndo, const QRectF &rect);
    void undoCrop(const QRectF &rect);
    void didTriggerVideoEditAction(const QVariantMap &info);
    void willResignActiveEditAction(const QVariantMap &info);
    void didTriggerVideoTimelineAction(const QVariantMap &info);

    bool doesHandlesKeyDownEvent(const platform::Event &event) const;
    void keyDown(const platform::Event &event);
    bool isFirstResponder() const;
    std::shared_ptr<KLUndoManager> creatorUndoManager() const;
    bool shouldEnableUndo() const;
    bool shouldEnableRedo() const;
    void performUndo();
    void performRedo();
    bool shouldEnableAnnotationAction(int code) const;
    void handleAnnotationAction(int code);

    // The palette's "no tool".
    static void postNoToolAction();

private:
    bool isTextEditorFirstResponder() const;

    KLMovieOverlayerController &mOverlay;
    bool mUserInteractionEnabled = true;
    std::weak_ptr<KLOverlayEventHandler> mNextHandler;
};
