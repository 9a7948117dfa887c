#pragma once

#include "app/imageeditor/KLEditorTransforms.h"
#include "app/imageeditor/KLSessionCanvasView.h"

#include "shared/interaction/KLAnnotationRubberbandSelectionProtocol.h"
#include "shared/textediting/KLTextEditingHost.h"

#include <QStringList>

#include <functional>
#include <memory>

class KLImageDocument;
class KLImageEditActionsManager;

// The canvas view of the image editor, the document view of its scroll view.
// It keeps the transforms between image coordinates and its points (scales
// made whole in points, the canvas centred) and hands them to its layer
// views, forwards mouse and key events to the edit session (except while the
// space bar holds the hand tool, and Tab, which moves the focus on), and redraws all layers for a rectangle in
// image coordinates. It draws only the background; the layers draw the rest.
class KLEditorView : public KLSessionCanvasView, public KLAnnotationRubberbandSelectionProtocol
{
public:
    // Key code of the space bar, which holds the hand tool.
    static constexpr quint16 kSpaceKeyCode = 49;

    explicit KLEditorView(QWidget *parent = nullptr);
    ~KLEditorView() override;

    std::shared_ptr<KLImageDocument> imageDocument() const { return mImageDocument.lock(); }
    void setImageDocument(const std::shared_ptr<KLImageDocument> &document);
    std::shared_ptr<KLImageEditActionsManager> eventHandler() const { return mEventHandler.lock(); }
    void setEventHandler(const std::shared_ptr<KLImageEditActionsManager> &session) { mEventHandler = session; }
    // Where dropped image files go: the files and the drop point in image
    // coordinates.
    using ImageDropHandler = std::function<void(const QStringList &paths, const QPointF &documentPoint)>;
    void setImageDropHandler(ImageDropHandler handler) { mImageDropHandler = std::move(handler); }
    // The context menu for a right click, after the click selected what it hit.
    void setContextMenuProvider(std::function<QMenu *()> provider) { mContextMenuProvider = std::move(provider); }
    QMenu *menuForEvent(const platform::Event &event) override;
    // Pinch zoom: the zoom asked for, in percent.
    void setZoomHandler(std::function<void(double)> handler) { mZoomHandler = std::move(handler); }
    // A file drop is one existing picture file of a type the program reads
    // (a folder only when it is a document bundle of such a type).
    static bool isAcceptableFileDrop(const QStringList &paths);
    // Asked before the space bar takes the hand tool: no hand tool while an
    // annotation is being made.
    void setCreationInProgressQuery(std::function<bool()> query) { mCreationInProgress = std::move(query); }

    // The zoom as a view scale (percent ÷ 100 ÷ backing scale); recomputes
    // the transforms and hands them to the layer views.
    double scaleValue() const { return mScaleValue; }
    void setScaleValue(double scale);
    void resetScaling() { setScaleValue(1.0); }
    // The window's backing scale factor; a test may set its own.
    double backingScaleFactor() const;
    void setBackingScaleFactorOverride(double scale) { mBackingScaleOverride = scale; }
    // (0, 0) and the canvas size; the zero rectangle without a document.
    QRectF canvasBounds() const;
    const KLEditorTransforms &transforms() const { return mTransforms; }
    void updateTransforms();
    bool isHandToolActive() const { return mIsHandCursor; }

    // --- KLToolsSessionView ---------------------------------------------------------------------
    // The zero point unless a document is shown.
    QPointF translatePointToDocument(const QPointF &viewPoint) const override;
    QPointF translatePointFromDocument(const QPointF &documentPoint) const override;
    void mouseMoved(const platform::Event &event) override;
    void invalidateCursorRects() override;
    // The rectangle in image coordinates: the whole visible area redraws,
    // and every layer view redraws what the rectangle covers.
    void setNeedsDisplayInRect(const QRectF &imageRect) override;
    void setNeedsDisplay(bool) override { setNeedsDisplayInRect(canvasBounds()); }
    // The in-place text box, placed through the view's transforms.
    KLTextbox *getTextBoxWithRect(const QRectF &imageRect) override;
    void finishEditing() override;
    const KLTextEditingHost &textEditingHost() const { return mTextEditingHost; }

    // --- Rubber band ------------------------------------------------------------------------------
    void setRubberbandSelectionRect(const QRectF &rect) override;
    QRectF rubberbandRect() const override { return mRubberbandRect; }
    void updateViewDuringRubberbandSelection(const platform::Event &) override {}

    // --- Events -----------------------------------------------------------------------------------
    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void flagsChanged(const platform::Event &event) override;
    // Its window losing the keyboard: the session's handlers drop their
    // modifier keys.
    void changeEvent(QEvent *event) override;
    void magnifyWithEvent(const platform::Event &event) override;
    void resetCursorRects() override;
    void drawRect(const QRectF &dirtyRect) override;

    // --- Drops --------------------------------------------------------------------------------------
    // Picture files from the file manager, onto a shown image document; the
    // view's own drags are refused.
    unsigned draggingEntered(const platform::DraggingInfo &info) override;
    bool performDragOperation(const platform::DraggingInfo &info) override;

    // Whether the scroll view around shows less than the whole view.
    bool isScrollerVisible() const;

private:
    QPointF visibleOrigin() const;
    void scrollVisibleOriginTo(const QPointF &origin);

    std::weak_ptr<KLImageDocument> mImageDocument;
    std::weak_ptr<KLImageEditActionsManager> mEventHandler;
    std::function<bool()> mCreationInProgress;
    ImageDropHandler mImageDropHandler;
    std::function<void(double)> mZoomHandler;
    std::function<QMenu *()> mContextMenuProvider;
    double mScaleValue = 1.0;
    double mBackingScaleOverride = 0.0;
    KLEditorTransforms mTransforms;
    KLTextEditingHost mTextEditingHost { *this };
    QRectF mRubberbandRect;
    QPointF mStartPt;
    QPointF mStartOrigin;
    bool mIsHandCursor = false;
    bool mIsMouseDown = false;
};
