#pragma once

#include "app/videoeditor/KLMovieTransformations.h"
#include "app/videoeditor/KLOverlayTrackView.h"

#include "app/imageeditor/KLSessionCanvasView.h"

#include "shared/interaction/KLAnnotationRubberbandSelectionProtocol.h"
#include "shared/textediting/KLTextEditingHost.h"

#include <QStringList>

#include <memory>

class KLMovieDocument;

// What a video editor view asks of its owner, the overlay controller; the
// rectangles are in canvas coordinates.
class KLVideoEditorViewDelegate
{
public:
    virtual ~KLVideoEditorViewDelegate() = default;
    // Draws the listed annotations of the current time; the context is in
    // canvas coordinates already.
    virtual void drawAnnotationsRect(const KLAnnotationObjects &annotations, const QRectF &rect) = 0;
    virtual void resetCursorRects() = 0;
    // The top-most view: selections, the annotation being drawn, tools.
    virtual void drawingOnTopMostLayer(const QRectF &) {}
    // After every redisplay request: the effect views and the mask follow.
    virtual void refreshUI() {}
    virtual bool isCropMode() const { return false; }
    // Files dropped (their paths), at a canvas point.
    virtual void didTriggerDragAndDropOfImages(const QStringList &, const QPointF &) {}
    virtual void didStartTextEditing() {}
};

// A transparent view over the playing video that shows the annotations of
// one track (or, as the overlay's own view, the top-most one, which also
// shows selections, knobs, the tools and the in-place text box). It draws
// nothing itself: it maps the canvas to its bounds through
// KLMovieTransformations, asks its delegate to draw, passes mouse and key
// events to its event handler and accepts one image or movie file dropped
// from the file manager, or documents of the library dragged from this
// program, while the crop tool is not active; a file refused is named
// beside the pointer with the reason.
//
// Every redisplay request redraws the whole view. Main thread only.
class KLVideoEditorView : public KLSessionCanvasView,
                          public KLAnnotationRubberbandSelectionProtocol,
                          public KLOverlayTrackView
{
public:
    inline static const QString kFileListType = QStringLiteral("text/uri-list");

    explicit KLVideoEditorView(QWidget *parent = nullptr);
    ~KLVideoEditorView() override;

    std::shared_ptr<KLMovieDocument> movieDocument() const { return mMovieDocument.lock(); }
    void setMovieDocument(const std::shared_ptr<KLMovieDocument> &document) { mMovieDocument = document; }
    void setDelegate(KLVideoEditorViewDelegate *delegate) { mDelegate = delegate; }
    bool isTopMostLayer() const { return mIsTopMostLayer; }
    void setIsTopMostLayer(bool topMost) { mIsTopMostLayer = topMost; }
    void enableDragAndDropBehavior();
    const KLMovieTransformations &transformer() const { return mTransformer; }
    platform::AffineTransform viewTransform() const { return mTransformer.projectToVCSCGTransform(); }
    KLTextEditingHost &textEditingHost() { return mTextEditingHost; }

    // --- KLOverlayTrackView ------------------------------------------------------------------
    Kind overlayKind() const override { return Kind::Editor; }
    QWidget *overlayWidget() override { return this; }
    void setNeedsDisplayInCanvasRect(const QRectF &rect) override { setNeedsDisplayInRect(rect); }
    void setEventHandler(const std::weak_ptr<KLOverlayEventHandler> &handler) override { mEventHandler = handler; }

    // --- KLToolsSessionView ------------------------------------------------------------------
    // The zero point while the document is not loaded.
    QPointF translatePointToDocument(const QPointF &viewPoint) const override;
    QPointF translatePointFromDocument(const QPointF &documentPoint) const override;
    void mouseMoved(const platform::Event &event) override;
    void invalidateCursorRects() override { View::invalidateCursorRects(); }
    // Off the main thread nothing; else the whole view, then the delegate's refreshUI().
    void setNeedsDisplayInRect(const QRectF &rect) override;
    void setNeedsDisplay(bool flag) override;
    KLTextbox *getTextBoxWithRect(const QRectF &canvasRect) override;
    void finishEditing() override;

    void setRubberbandSelectionRect(const QRectF &rect) override;
    QRectF rubberbandRect() const override { return mRubberbandRect; }
    void updateViewDuringRubberbandSelection(const platform::Event &) override {}

    // --- Events and drawing ------------------------------------------------------------------
    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void scrollWheel(const platform::Event &event) override;
    void resetCursorRects() override;
    void drawRect(const QRectF &dirtyRect) override;
    void resizeEvent(QResizeEvent *event) override;

    // --- Drops ----------------------------------------------------------------------------------
    // One existing image or movie file of a type the program reads (a
    // folder only when it is a document bundle); the reason when not.
    static QString refusalOfFile(const QString &path);
    bool shouldAcceptDrop() const;
    unsigned draggingEntered(const platform::DraggingInfo &info) override;
    void draggingExited() override;
    bool performDragOperation(const platform::DraggingInfo &info) override;

private:
    std::shared_ptr<KLOverlayEventHandler> handler() const { return mEventHandler.lock(); }
    unsigned answerByMask(const platform::DraggingInfo &info) const;
    void showRefusal(const QString &reason);
    QStringList libraryPaths(const QStringList &keys) const;

    std::weak_ptr<KLMovieDocument> mMovieDocument;
    KLVideoEditorViewDelegate *mDelegate = nullptr;
    std::weak_ptr<KLOverlayEventHandler> mEventHandler;
    KLMovieTransformations mTransformer;
    KLTextEditingHost mTextEditingHost { *this };
    QRectF mRubberbandRect;
    bool mIsTopMostLayer = false;
};
