#pragma once

#include "app/imageeditor/KLEditSelectionLayerDatasource.h"
#include "app/imageeditor/KLImageEditSelectionCommands.h"

#include "shared/capturedocuments/KLActionManager.h"
#include "shared/interaction/KLAnnotationToolSessionManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <vector>

class KLEditViewLayer;
class KLEditorView;
class KLImageDocument;

// Action identifiers with a fixed meaning in the image editor.
namespace KLImageEditAction {
inline constexpr quint64 kNoTool = 3006;
inline constexpr quint64 kSelectTool = 3001;
inline constexpr quint64 kCanvasSelection = 3007;
inline constexpr quint64 kMarquee = 1012;
inline constexpr quint64 kCrop = 1013;
inline constexpr quint64 kSpotlight = 1014;
} // namespace KLImageEditAction

// The keys of the tool table ("ToolList", kToolListResource).
inline const QString kToolsKey = QStringLiteral("kTools");
inline const QString kAnnotationToolsKey = QStringLiteral("kAnnotationTools");
inline const QString kToolCreatorKey = QStringLiteral("kToolCreator");
inline const QString kToolPropertiesHandlerKey = QStringLiteral("kToolPropertiesHandler");
inline const QString kToolImageKey = QStringLiteral("kToolImage");
// Layer keys of the colour overlay (the others are the annotation model's).
inline const QString kSpotlightColorOverlayLayer = QStringLiteral("SpotlightColorOverlayLayer");
inline const QString kImageLayer = QStringLiteral("kImageLayer");
inline const QString kFlagsDidSetEventNotification = QStringLiteral("FlagsDidSetEventNotification");

// The image editor's editing session, on the process-wide handler stack.
//
// Tools. The palette's pick (didExecuteEditAction()) is looked up in the
// bundle's tool table "ToolList": 1012 (area selection) and 1013 (crop) are
// event-action tools of "kTools", 1014 (spotlight) an annotation tool of
// "kTools", every other identifier an annotation tool of "kAnnotationTools";
// the first entry of that identifier wins. 3001 is the select tool (no
// creator), 3006 no tool. A single selected annotation made with the picked
// tool stays selected; the previous tool's handlers leave the stack either
// way, so that they never resurface beneath the new tool.
//
// Layers. beginSession() puts five layer views into the editor view, bottom
// to top canvas, base image, annotations, colour overlay, selection, and
// links every annotation of the document to the one it draws into: the
// canvas to the canvas layer, the bottom-most picture (with nothing but the
// canvas and empty annotations below it) to the base layer, everything above
// to the annotations layer, the spotlight's background to the overlay. The
// links are made again whenever the document's content changes.
//
// Commands. Clipboard, duplicate, delete, select all and undo are answered
// here for the view controller, through the editing commands (the selection
// commands in KLImageEditSelectionCommands).
// Main thread only.
class KLImageEditActionsManager : public KLAnnotationToolSessionManager,
                                  public KLEditSelectionLayerDatasource,
                                  public KLImageEditSelectionCommands
{
public:
    KLImageEditActionsManager();
    ~KLImageEditActionsManager() override;

    std::shared_ptr<KLImageDocument> document() const { return mDocument.lock(); }
    void setDocument(const std::shared_ptr<KLImageDocument> &document) { mDocument = document; }
    void setEditorView(KLEditorView *view);
    KLToolsSessionView *editorView() const override;
    KLEditorView *imageEditorView() const { return mEditorView.data(); }

    // --- Lifecycle --------------------------------------------------------------------------------
    void beginSession() override;
    void endSession() override;
    // Before a revert or flatten: unlinks, deselects, drops the tool.
    void cleanupSession();
    // After a cancelled revert or flatten.
    void restartSession();

    // --- Tools --------------------------------------------------------------------------------------
    void loadActionTable();
    bool hasActionTable() const { return mHasActionTable; }
    void acivateAction(quint64 actionId);
    void didExecuteEditAction(quint64 actionId);
    // Pops the creator (unless the select tool or no tool is active) and
    // leaves no tool active.
    void cleanupActiveTool();
    quint64 activeEditAction() const override { return mActiveAction; }
    bool isAnnotationCreationSessionInProgress() const { return isCreationInProgress(); }
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(quint64) const { return activeToolPropertyHandler(); }
    bool shouldActiveSelectionModeForActiveTool() const override;
    // Selects the canvas (3007).
    void executeEditAction(quint64 actionId);
    static bool validateEditAction(quint64 actionId);

    // --- Layers ---------------------------------------------------------------------------------------
    const QList<std::shared_ptr<KLEditViewLayer>> &editViewLayers() const { return mEditViewLayers; }
    void loadViewLayers();
    void unloadViewLayers();
    void showEditLayers(bool show);
    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override;
    double zoomFactor() const override;
    void linkDocumentWithLayers(bool link);
    void unlinkDocumentLayers();
    void layerOptimizedOperationStarted();
    void layerOptimizedOperationStopped();

    // --- Answers to handlers and creators ---------------------------------------------------------------
    KLEventManager *eventManager() const override;
    void addObject(const KLAnnotationObject &annotation) override;
    using KLAnnotationToolSessionManager::addObject;
    void addToSelection(const KLAnnotationObject &annotation) override;
    bool shouldSelectAnnotation(const KLAnnotationObject &annotation) const override;
    // While a drawing tool is active a press draws wherever it lands, but
    // on the knobs and control points of what is selected.
    bool shouldSelectAnnotationPart(const KLAnnotationObject &annotation, qint32 partCode) const override;
    // The capture itself is never deleted.
    bool isDeletable(const KLAnnotationObject &annotation) const override;
    bool isFitsWithinCanvasBounds(const QPointF &point) const override;
    void didCreatePendingObject() override;
    void executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations) override;
    // The session's key handling; Escape then asks the palette for the
    // select tool. Return or Enter with a drawing tool and nothing drawn yet
    // places the tool's object over the middle third of the canvas's visible
    // part, as a drag from its top-left to its bottom-right corner would:
    // the keyboard's way to draw (the new object is chosen, and the arrow
    // keys move it).
    void keyDown(const platform::Event &event);
    std::shared_ptr<KLAnnotationSelectionContainerInterface> getSelectionContainer() const override
    {
        return annotationsSelectionContainer();
    }
    void didStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didEndAnnotationActionDragOnEvent(const platform::Event &event) override;
    void willStartAnnotationActionRotate() override;
    void didEndAnnotationActionRotate() override;
    void willStartAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;
    void didEndAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;

private:
    std::optional<QVariantMap> toolEntry(const QString &tableKey, quint64 actionId) const;
    std::shared_ptr<KLEditViewLayer> layerAt(qsizetype index) const;
    bool isOnLayerAt(const KLAnnotationObject &annotation, std::initializer_list<qsizetype> indexes) const;
    void documentLayersDidUpdate(const platform::Notification &notification);
    void linkAnnotation(const KLAnnotationObject &annotation, bool &imagePlaced) const;
    KLAnnotationObject firstSelected() const;

    std::weak_ptr<KLImageDocument> mDocument;
    QPointer<KLEditorView> mEditorView;
    QList<std::shared_ptr<KLEditViewLayer>> mEditViewLayers;
    QVariantMap mActionTable;
    bool mHasActionTable = false;
    quint64 mActiveAction = KLImageEditAction::kNoTool;
    bool mSessionRunning = false;
    std::vector<platform::ObserverToken> mObservers;
};
