#pragma once

#include "app/mainwindow/KLLayoutTutorialScheduler.h"
#include "app/mainwindow/KLMediaEditor.h"
#include "app/mainwindow/KLZoomResponder.h"

#include "app/inspectors/KLPalleteProtocol.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"

#include "platform/foundation/Error.h"

#include <QPointer>

#include <functional>
#include <memory>

class KLDocument;
class KLThumbnailBrowser;
class QWidget;

// The edit layout's container of one editor and its palette: the image
// editor and palette for an image document (and while none is selected), the
// video editor and palette for a movie. It loads, swaps and unloads them as
// documents are selected, shows the empty state while no document is, and
// answers the main window's questions about the active editor.
class KLEditModeController : public KLMediaEditorDelegate, public KLPalletteUIControllerDelegate
{
public:
    using Document = std::shared_ptr<KLDocument>;
    enum EditMode { kImageEditMode = 1,
                    kVideoEditMode = 2 };
    // The tutorial is asked for on clock.
    explicit KLEditModeController(platform::Clock &clock);
    ~KLEditModeController() override;
    KLEditModeController(const KLEditModeController &) = delete;
    KLEditModeController &operator=(const KLEditModeController &) = delete;

    const Document &document() const { return mDocument; }
    void setDocument(const Document &document) { mDocument = document; }
    KLThumbnailBrowser *thumbnailViewController() const { return mThumbnailViewController; }
    void setThumbnailViewController(KLThumbnailBrowser *browser) { mThumbnailViewController = browser; }
    QWidget *palletteContainerView() const { return mPalletteContainerView; }
    void setPalletteContainerView(QWidget *view) { mPalletteContainerView = view; }

    // Loads the editor and the palette into the working area (mode 1 when
    // coming from the web capture layout), then runs the completion.
    void loadUIIntoView(QWidget *view, int animationMode, std::function<void()> completion);
    void unload();
    // Hides the stale editor while a newly active image document loads.
    void hideEditUI();
    void addPalletteViewToContainerView(QWidget *view, bool animated, std::function<void()> completion,
                                        bool toolPositionLeft);
    void refreshView();

    // The selection sequence.
    void willChangeActiveDocument();
    void willSelectDocument(const Document &document);
    void didSelectDocument(const Document &document, const platform::Error &error);
    void concludePendingEditing();

    // What the main window asks.
    bool acceptsFirstResponder() const { return true; }
    platform::Responder *firstResponder();
    bool supportsZoom() const;
    // The editor's zoom, when the editor has one.
    KLZoomResponder *zoomResponder() const { return dynamic_cast<KLZoomResponder *>(mMediaEditorUIController.get()); }
    platform::Responder *responderForAction(quint64 action);
    platform::Responder *responderForDocumentContentEditAction(quint64 action);
    platform::Responder *responderForDocumentPropertyUpdateAction(quint64 action);
    QWidget *keyView();
    void setDisabledImage();
    void setEnabledImage();
    bool supportsSelectTool() const;
    bool isEffectDirty() const;
    EditMode editMode() const;
    // The editor while an image is edited; none for a movie.
    KLMediaEditor *imageEditorViewController() const;
    KLMediaEditor *videoEditActionHandler() const;
    bool handlesExportAction();
    void handleExportAction();
    void willHandleExportAction();

    KLMediaEditor *mediaEditorUIController() const { return mMediaEditorUIController.get(); }
    KLPalleteProtocol *editOptionsUIController() const { return mEditOptionsUIController.get(); }
    QWidget *palletteView() const;
    QWidget *editorPlaceholderView() const { return mEditorPlaceholderView; }
    bool isTutorialScheduled() const { return mTutorial.isScheduled(); }

    // KLMediaEditorDelegate
    void didPerformUndo() override;
    void didPerformRedo() override;
    bool isCropeMode() const override;
    bool shouldSupportSelectTool() const override { return supportsSelectTool(); }
    // KLPalletteUIControllerDelegate: the selection and the panels come
    // from the editor's own answer (the image edit session), none without one.
    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override;
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override;
    KLTimelineViewController *timelineViewController() const override;
    void didChangePalletteSelection(int page) override;
    void didChangePalletteToolSelection(qint64 toolId) override;
    void didChangePalletteEffectSelection(qint64 effectId) override;

private:
    KLPalletteUIControllerDelegate *editorPalletteDelegate() const;
    bool isMovie() const;
    void buildPlaceholder();
    void loadUIAnimated(bool animated, int animationMode, std::function<void()> completion);
    void loadPalletteUI(bool animated, int animationMode, std::function<void()> completion);
    void unloadUI();

    Document mDocument;
    KLThumbnailBrowser *mThumbnailViewController = nullptr;
    QPointer<QWidget> mPalletteContainerView;
    std::unique_ptr<KLMediaEditor> mMediaEditorUIController;
    std::unique_ptr<KLPalleteProtocol> mEditOptionsUIController;
    QPointer<QWidget> mContainerView;
    QPointer<QWidget> mEditorPlaceholderView;
    KLLayoutTutorialScheduler mTutorial;
};
