#pragma once

#include "app/library/KLBrowserCommandEnabling.h"

#include "platform/foundation/NotificationCenter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class KLBrowserSearch;
class KLDocumentClipboardTaskHandler;
class KLDocumentDuplicateTask;
class KLDocumentDragSource;
class KLImportHandler;
class KLOrganizerHandler;
class KLThumbnailListModel;
class KLThumbnailLoader;
class QItemSelectionModel;
class QMimeData;

// The user default of the document last selected in each collection.
inline const QString kSelectedDocumentListKey = QStringLiteral("SelectedDocumentList");
// Posted (object: the sender) when the sort criteria changed; every browser
// shows its collection again.
inline const QString kHistoryUpdatedNotification = QStringLiteral("HistoryUpdatedNotificationKey");
// Posted by the capture services once a capture or recording is in the
// library: the browser selects the active document and scrolls to it.
inline const QString kRefreshBrowserNotification = QStringLiteral("RefreshBrowser");
// Posted by the capture services when a capture was cancelled: the next
// kRefreshBrowserNotification changes nothing.
inline const QString kCaptureCancelledNotification = QStringLiteral("kCaptureCancelled");

// The library browser's controller, without a view: the collection shown
// (the owner's input collection, or a search inside it), its documents as a
// model and the selection of it kept in step with the document engine, the
// document last selected in every collection, the count line, search and
// sort, the document commands with their enabling, and documents dropped
// onto collections and the trash. The views (KLThumbnailViewController)
// show the model and hand it the user's input. Main thread.
class KLBrowserViewController : public QObject
{
    Q_OBJECT

public:
    explicit KLBrowserViewController(KLOrganizerHandler &organizer, QObject *parent = nullptr);
    ~KLBrowserViewController() override;

    KLOrganizerHandler &organizer() const { return mOrganizer; }
    KLThumbnailListModel &model() const { return *mModel; }
    QItemSelectionModel &selectionModel() const { return *mSelectionModel; }
    KLThumbnailLoader &thumbnailLoader() const { return *mLoader; }

    // --- Collections
    // The owner shows a collection (a source-list choice); a search ends.
    // Shown anew, another collection selects its remembered or first
    // document; the collection already shown keeps the documents selected
    // in it. In the edit layout the active document is selected instead.
    virtual void loadInputCollection(const QString &collectionKey);
    const QString &inputCollectionKey() const { return mInputCollectionKey; }
    // Another collection shown in place of the input collection (the edit
    // strip's collection pop-up); a search ends.
    virtual void loadSelectedCollection(const QString &collectionKey);
    // The collection shown becomes the input collection.
    void adoptDatasourceAsInputCollection() { mInputCollectionKey = mDatasourceCollectionKey; }
    // The collection shown again, its selection kept, and the first
    // selected document scrolled into view.
    void refresh();
    // Scrolls the first selected document into view; true when it scrolled.
    // Without a view nothing scrolls.
    virtual bool scrollIndexToVisible() { return false; }
    const QString &datasourceCollectionKey() const { return mDatasourceCollectionKey; }
    // In the edit layout a selection activates its document, and the active
    // document is mirrored in the selection.
    bool enableActiveDocumentChange() const { return mEnableActiveDocumentChange; }
    void setEnableActiveDocumentChange(bool enable) { mEnableActiveDocumentChange = enable; }
    // Stores the document last selected in each collection.
    void saveDataToUserDefaults();
    QString countLineText() const;
    QStringList selectedDocumentKeys() const;
    void selectDocuments(const QStringList &documentKeys);

    // --- Search and sort
    // Non-empty text searches the collection shown, empty text ends the search.
    void searchDocument(const QString &text);
    void cancelSearch();
    bool isSearching() const;
    void setSearchMenuOptionTag(qint32 tag, const QString &currentText);
    // Sort tags of the organizer; a changed field or order is posted.
    void sortByField(qint64 tag);
    void sortByOrder(qint64 tag);

    // --- Commands
    KLBrowserCommandFacts commandFacts() const;
    bool isCommandEnabled(KLBrowserCommand command) const;
    void deleteItems(bool optionKeyPress);
    // Copy and Cut: the selected documents onto both pasteboards, behind a
    // progress sheet (KLDocumentClipboardTaskHandler); a cut then takes them
    // out of the collection shown. Nothing while one runs.
    void copyItems();
    void cutItems();
    // The copied documents that are still on the disk, imported anew.
    void pasteItems();
    // Copies of the selected documents, behind a progress sheet; nothing
    // while copies are being made.
    void duplicateItems();
    void selectAllItems();
    void invertSelectionItems();
    void performUndo();
    void performRedo();
    // The trash: the selected documents back to their collections, or
    // deleted for good; every document deleted for good.
    void restoreSelectedFromTrash();
    void deleteSelectedFromTrash();
    void emptyTrash();

    // --- Drags and drops
    // The documents as the library's own drag, which only this process
    // accepts, and for other programs their files (KLDocumentDragSource).
    QMimeData *mimeDataForDocuments(const QStringList &documentKeys);
    // The source collection and documents of a drag of this process; empty otherwise.
    static QStringList documentsFromMimeData(const QMimeData *data);
    // Documents dropped onto a collection (KLCollectionDrop); the collection
    // shown takes its new documents at once. False when the target takes nothing.
    bool dropDocuments(const QStringList &sourceAndDocuments, const QString &targetCollectionKey);

    // --- Files dropped from other programs
    // The view that shows the documents: what is dragged out of it is never
    // taken back as files.
    void setBrowserView(const QObject *view) { mBrowserView = view; }
    // Files, not dragged out of this browser, at least one of them one the
    // library can take in.
    bool canAcceptFileDrop(const QMimeData *data, const QObject *source) const;
    // Imports the files the library can take in when the source lets them
    // be copied; false when nothing was imported.
    bool performFileDrop(const QMimeData *data, Qt::DropActions actions, const QObject *source);

Q_SIGNALS:
    void countLineChanged(const QString &text);
    // The documents selected now (their keys), once the engine holds them.
    void selectionChanged(const QStringList &documentKeys);
    void collectionLoaded(const QString &collectionKey);
    void renameRefused(const QString &documentKey, int result);
    // After an undo or redo of the library (the editor's panels follow it).
    void undoPerformed();
    void redoPerformed();
    // Documents are about to be dragged out: whatever edits them finishes first.
    void dragWillStart();

private:
    void showCollection(const QString &collectionKey);
    void selectionDidChange();
    // The documents another part asked to select; a selection of none of
    // the documents shown leaves the user's as it is.
    void selectShownDocuments(const QStringList &documentKeys);
    void rememberSelection();
    void selectRemembered();
    void reloadKeepingSelection();
    void mirrorActiveDocument();
    // A capture or recording arrived: its document is selected and shown,
    // unless a capture was cancelled just before.
    void refreshBrowser();

    KLOrganizerHandler &mOrganizer;
    std::unique_ptr<KLThumbnailLoader> mLoader;
    std::unique_ptr<KLThumbnailListModel> mModel;
    std::unique_ptr<QItemSelectionModel> mSelectionModel;
    std::unique_ptr<KLBrowserSearch> mSearch;
    std::unique_ptr<KLDocumentDragSource> mDragSource;
    QString mInputCollectionKey;
    QString mDatasourceCollectionKey;
    QHash<QString, QString> mSelectedDocumentKeys;
    bool mEnableActiveDocumentChange = false;
    bool mReloading = false;
    bool mCaptureCancelled = false;
    std::vector<platform::ObserverToken> mObservers;
    const QObject *mBrowserView = nullptr;
    std::vector<std::unique_ptr<KLImportHandler>> mImportHandlers;
    std::shared_ptr<KLDocumentDuplicateTask> mDuplicateTask;
    std::shared_ptr<KLDocumentClipboardTaskHandler> mClipboardTask;
};
