#pragma once

#include "app/videoeditor/KLMediaBrowserDelegate.h"
#include "app/videoeditor/KLMediaBrowserView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

class KLAsset;
class KLAssetCell;
class KLMediaPreview;
class KLDocument;
class KLMovieInterface;
class KLTimelineObjectContainer;
class QWidget;

namespace platform {
class Event;
} // namespace platform

// What the media tab asks of the palette that shows it: the add-clip actions
// (112 before the selection, 113 after it, 114 at the end) go on to the
// timeline, with the file under "KLVideoClipAddActionAsset"; the keys the
// list does not take (M and Escape) go on to the video editor.
class KLMediaViewControllerDelegate
{
public:
    virtual ~KLMediaViewControllerDelegate() = default;

    virtual bool validateAction(qint32 action) = 0;
    virtual void handleAction(qint32 action, const QVariantMap &info) = 0;
    virtual bool handlesKeyEvent(const platform::Event &event) = 0;
    virtual void handleKeyEvent(const platform::Event &event) = 0;
};

// The media tab of the video palette: every movie, sound and picture of the
// open movie (its asset list), each with its picture, and a preview of the
// one chosen (KLMediaPreview). It imports further files (referenced where
// they lie, after a first-time notice), relinks a movie or a sound whose
// file has gone to a file of the same duration (to the millisecond),
// deletes (never the project's recording, nor the file every clip plays;
// media in use only after a question, its clips with it, one step of undo),
// duplicates list entries, lets items be dragged out as files and adds the
// chosen file as a clip through the delegate. It follows the timeline's
// selection and the movie's new media. Texts of the "VideoPalettePages"
// table, composed with QString::arg. Main thread.
class KLMediaViewController : public platform::ViewController, private KLMediaBrowserDelegate
{
public:
    static constexpr qint32 kAddClipBeforeSelection = 112;
    static constexpr qint32 kAddClipAfterSelection = 113;
    static constexpr qint32 kAddClipAtEnd = 114;
    // The menu items, each checked before its menu shows.
    enum class MenuAction { Import,
                            Relink,
                            AddClipBeforeSelection,
                            AddClipAfterSelection,
                            AddClipAtEnd,
                            Delete,
                            Duplicate };

    // Whether a file of the second duration may stand in for one of the
    // first: the same, each rounded to the millisecond (halves away from zero).
    static bool durationsMatch(double assetSeconds, double fileSeconds);

    KLMediaViewController();
    ~KLMediaViewController() override;

    void setDelegate(KLMediaViewControllerDelegate *delegate) { mDelegate = delegate; }
    // The movie whose media are listed; the project's own recording, never deleted.
    void setMovie(const std::shared_ptr<KLMovieInterface> &movie, const QString &recordingPath);
    // Not owned; marked unsaved by each change.
    void setDocument(KLDocument *document) { mDocument = document; }
    // The edit layer deletions go through (not owned).
    void setAudioPropertyDelegate(KLTimelineObjectContainer *container) { mContainer = container; }
    void setEnabled(bool enabled);

    void load();
    void unload();
    QWidget *mediaView() { return view(); }
    void refreshView();
    // The palette's delete request: the item of the background music goes, and the music with it.
    void didTriggerDeleteAction();

    KLMediaBrowserView *imageBrowserView() const { return mImageBrowserView; }
    const QList<std::shared_ptr<KLAssetCell>> &assets() const { return mAssets; }
    std::shared_ptr<KLAsset> selectedAsset() const { return mSelectedAsset; }
    KLMediaPreview &preview() const { return *mPreview; }
    QPushButton *importMediaButton() const { return mImportMediaButton; }
    // The line under the import button: shown once the list is scrolled more than 10 points.
    QWidget *shadowView() const { return mShadowView; }
    QMenu *videoAssetMenu() const { return mVideoAssetMenu; }
    QMenu *imageAssetMenu() const { return mImageAssetMenu; }

    // --- Actions -----------------------------------------------------------------------------------
    // The file dialog: several files to import, or one to relink the item last right-clicked.
    void showOpenPanel(bool import);
    void importURLs(const QStringList &paths);
    void relinkURL(const QString &path);
    bool isMenuActionEnabled(MenuAction action) const;
    void addClip(qint32 action);
    void deleteItemAtIndices(QList<int> rows);
    void duplicateItemAtIndices(QList<int> rows);
    void selectAssetAtIndex(int row);
    // The files of the items, as a drag carries them (text/uri-list); none
    // when no item has its file.
    QMimeData *writeItemsAtIndexes(const QList<int> &rows) override;
    void cellWasRightClicked(int row, const QPoint &globalPosition) override;

private:
    void loadView() override;
    QWidget *buildList();
    QMenu *buildMenu(QWidget *page, bool video);
    void observeNotifications();
    void loadData();
    void updateShadowState();
    std::shared_ptr<KLAssetCell> itemFor(const std::shared_ptr<KLAsset> &asset) const;
    void didUpdateAssetsList();
    void didUpdateAssetsManager(const platform::Notification &notification);
    void didTimelineObjectSelectionChange(const platform::Notification &notification);
    void selectRow(int row);
    QList<int> selectedRows() const;
    bool deleteItem(int row);
    bool deleteVideoOrSound(const std::shared_ptr<KLAsset> &asset);
    void deleteImage(const std::shared_ptr<KLAsset> &asset, int row);
    void keyDown(QKeyEvent &event) override;
    void removeItemsAtIndexes(const QList<int> &rows) override { deleteItemAtIndices(rows); }
    void markDocumentChanged() const;
    QString documentPath() const;

    KLMediaViewControllerDelegate *mDelegate = nullptr;
    std::shared_ptr<KLMovieInterface> mMovie;
    QString mRecordingPath;
    KLDocument *mDocument = nullptr;
    KLTimelineObjectContainer *mContainer = nullptr;
    QList<std::shared_ptr<KLAssetCell>> mAssets;
    std::shared_ptr<KLAsset> mSelectedAsset;
    std::shared_ptr<KLAssetCell> mCorruptedCell;
    QPointer<KLMediaBrowserView> mImageBrowserView;
    QPointer<QPushButton> mImportMediaButton;
    QPointer<QWidget> mShadowView;
    QPointer<QWidget> mPreviewContainerView;
    std::unique_ptr<KLMediaPreview> mPreview;
    QPointer<QMenu> mVideoAssetMenu;
    QPointer<QMenu> mImageAssetMenu;
    std::vector<platform::ObserverToken> mObservers;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
