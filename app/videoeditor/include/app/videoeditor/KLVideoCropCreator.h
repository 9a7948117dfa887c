#pragma once

#include "app/videoeditor/KLVideoCropFieldsView.h"
#include "app/videoeditor/KLVideoCropGeometry.h"

#include "shared/interaction/KLCropCreator.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <vector>

class KLMovieTimeManager;
class KLVideoCropObject;
class KLVideoCropPropertiesHandler;
class QWidget;

// The video crop tool. While it is active the player shows the whole,
// uncropped picture with a dashed crop rectangle over it (everything
// outside dimmed) and a floating bar inside the player's container, centred
// on the rectangle 12 points above its lower edge, with the rectangle's
// width and height, the aspect lock, Reset, Cancel and Apply; the palette's
// crop panel shows the same controls.
//
// As it begins it keeps the canvas in force and tells the editor (in edit
// mode, which records one undo step) to show the whole picture; the
// rectangle starts as that canvas with the lock on. Apply makes the
// rectangle the canvas; Cancel, or leaving the tool any other way, puts the
// kept canvas back. Apply and Cancel leave the tool through the palette's
// "no tool", so the end always tells the editor once more. Edits of the
// rectangle have an undo stack of their own, which ends with the tool.
// Main thread only.
class KLVideoCropCreator : public KLCropCreator
{
public:
    // Below the rectangle's lower edge on screen, in points.
    static constexpr int kBarOffset = 12;

    ~KLVideoCropCreator() override;

    void beginEventHandler() override;
    void resignEventHandler() override;
    // Delete is swallowed: the rectangle stays.
    void keyDown(const platform::Event &event) override;

    // --- What the bar and the panel do ----------------------------------------------------
    void applyCrop() override;
    void cancelCrop();
    void resetCropDimensions();
    void toggleAspectRatio();
    // A size typed into one of the fields: the fields' values become the
    // rectangle's size by the typed-size rule, placed about its centre.
    void typedSize(KLVideoCropGeometry::Field field, KLVideoCropFieldsView &fields);

    // --- State ------------------------------------------------------------------------------
    // The crop rectangle (the session's first object); null before the tool begins.
    std::shared_ptr<KLVideoCropObject> cropAreaObject() const;
    // The canvas put in force when the tool ends: the one of its start, or the one applied.
    QRectF restoredCanvas() const { return mCropRect; }
    KLVideoCropFieldsView *cropPropertyBar() const { return mCropPropertyBar; }
    // The movie's dimension.
    QSizeF dimension() const;

    // The rectangle (and the one being drawn), and the dimming outside it.
    void drawToolInRect(const QRectF &rect) override;
    using KLCropCreator::drawToolInRect;

protected:
    std::shared_ptr<KLEventActionToolManager> eventActionToolManager() const override;

private:
    std::shared_ptr<KLMovieTimeManager> timeManager() const;
    std::shared_ptr<KLVideoCropPropertiesHandler> cropPanel() const;
    QWidget *sourceWidget() const;
    void createDefaultCropAreaObjectWithRect(const QRectF &rect);
    void dressCropObject(KLVideoCropObject &object) const;
    void loadCropPropertyBar();
    void updateCropPropertyBar();
    void alignOverlayPositionToCropObject();
    void cropRectDidUpdate();
    void placeSize(const QSizeF &size);
    void exitCrop();

    QRectF mCropRect;
    QPointer<KLVideoCropFieldsView> mCropPropertyBar;
    std::vector<platform::ObserverToken> mObservers;
};
