#pragma once

#include "app/publishing/KLPublishUIController.h"
#include "app/publishing/KLShareCollectionView.h"

#include "platform/foundation/Error.h"

#include <QObject>
#include <QPointer>

#include <optional>

class KLAccount;
class KLAppPublishDelegate;
class KLCustomPublishDescriptionView;
class KLYouTubeShareControllerDelegate;
class KLYouTubeUITnCViewController;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

// The video site's publish panel: the videos in a strip of thumbnails with
// their title, duration and size; "Add details" opens a form that edits the
// title, description, tags, category and privacy of the selected videos,
// each field with a box that applies it to every video instead; the site's
// terms below; its own Share and Cancel. Edits reach the items only through
// "Apply details", and Share waits while an edit is not applied. Share asks
// the network first: without it the user is told and nothing is published.
class KLYouTubePublishUIController : public QObject, public KLPublishUIController, public KLShareCollectionViewDelegate
{
public:
    KLYouTubePublishUIController();
    ~KLYouTubePublishUIController() override;

    void setPublishItems(const QVariantList &items) override;
    QVariantList publishItems() const { return mPublishItems; }
    QWidget *getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account) override;
    void updateCustomPublishUI() override;
    std::shared_ptr<KLAccount> activeAccount() const override { return mActiveAccount; }
    void setActiveAccount(const std::shared_ptr<KLAccount> &account) { mActiveAccount = account; }
    // The items as the last "Apply details" left them.
    QVariantList getPublishImageList() const override { return mPublishItems; }
    // Each video's category travels in its item: the publish has no details.
    QVariantMap getAlbumDetails() const override { return {}; }
    void setDelegate(KLPublishControllerDelegate *delegate) override;

    void didSelectionChange() override;
    void addDetailsClicked(bool on);
    void applyEditedChanges();
    void cancelEditedChanges();
    void shareButtonClicked();
    void close();

    QWidget *view() const { return mYouTubeView; }
    KLShareCollectionView *videoCollectionView() const { return mVideoCollectionView; }
    QPushButton *addDetailsButton() const { return mAddDetailsButton; }
    QWidget *itemInfoView() const { return mItemInfoView; }
    QLineEdit *titleField() const { return mTitleField; }
    KLCustomPublishDescriptionView *descriptionField() const { return mDescriptionField; }
    QLineEdit *tagField() const { return mTagField; }
    QComboBox *categoryListPopUp() const { return mCategoryListPopUp; }
    QProgressBar *categoryFetchingProgressIndicator() const { return mCategoryFetchingProgressIndicator; }
    // The privacy choices by their values (1 public, 0 private).
    QButtonGroup *visibleTo() const { return mVisibleTo; }
    // The apply-to-all boxes of title, description, tags, category and privacy.
    QList<QCheckBox *> applyToAllButtons() const;
    QPushButton *applyDetailsButton() const { return mApplyDetailsButton; }
    QPushButton *cancelApplyDetailsButton() const { return mCancelApplyDetailsButton; }
    QLabel *detailsAppliedMsgLabel() const { return mDetailsAppliedMsgLabel; }
    QLabel *selectedItemsMessageLabel() const { return mSelectedItemsMessageLabel; }
    QPushButton *shareButton() const { return mShareButton; }
    QPushButton *cancelShareButton() const { return mCancelShareButton; }
    KLYouTubeUITnCViewController *termsView() const { return mTermsView; }
    QScrollArea *shareScrollView() const { return mShareScrollView; }

private:
    class CategoryDelegate;

    void buildView();
    QWidget *buildDetailsForm();
    QWidget *fieldRow(const QString &labelKey, QWidget *control, QCheckBox **applyToAll);
    void expandCustomShareUI();
    void collapseCustomShareUI();
    void loadAccountDetails();
    void categoriesFetched();
    void categoryFetchFailed();
    void resetFields();
    void loadCustomSharingFields();
    void validateEnabledStateOfCustomSharingFields();
    void hideApplyToAllButtons(bool hide);
    void enterEditBeginMode();
    void enterEditEndMode();
    void updateSelectedItemsMessageLabel();
    // Every item when the box is on, else the selected videos.
    QList<int> targets(const QCheckBox *applyToAll) const;
    // The field's text when it may be written: not empty, not the multiple-selection text.
    std::optional<QString> writableText(const QString &text) const;
    void store(const QList<int> &rows, const QString &key, const QVariant &value, bool reloadCells);
    int selectedCount() const;

    std::shared_ptr<KLAccount> mActiveAccount;
    QVariantList mPublishItems;
    KLYouTubeShareControllerDelegate *mDelegate = nullptr;
    std::shared_ptr<CategoryDelegate> mCategoryDelegate;

    QPointer<QWidget> mYouTubeView;
    QScrollArea *mShareScrollView = nullptr;
    KLShareCollectionView *mVideoCollectionView = nullptr;
    QPushButton *mAddDetailsButton = nullptr;
    QWidget *mInfoContainerView = nullptr;
    QWidget *mItemInfoView = nullptr;
    QLabel *mSelectedItemsMessageLabel = nullptr;
    QLineEdit *mTitleField = nullptr;
    KLCustomPublishDescriptionView *mDescriptionField = nullptr;
    QLineEdit *mTagField = nullptr;
    QComboBox *mCategoryListPopUp = nullptr;
    QProgressBar *mCategoryFetchingProgressIndicator = nullptr;
    QButtonGroup *mVisibleTo = nullptr;
    QCheckBox *mTitleApplyToAllButton = nullptr;
    QCheckBox *mDescriptionApplyToAllButton = nullptr;
    QCheckBox *mTagApplyToAllButton = nullptr;
    QCheckBox *mCategoryApplyToAllButton = nullptr;
    QCheckBox *mVisibleApplyToAllButton = nullptr;
    QList<QLabel *> mFieldLabels;
    QPushButton *mApplyDetailsButton = nullptr;
    QPushButton *mCancelApplyDetailsButton = nullptr;
    QLabel *mDetailsAppliedMsgLabel = nullptr;
    KLYouTubeUITnCViewController *mTermsView = nullptr;
    QPushButton *mShareButton = nullptr;
    QPushButton *mCancelShareButton = nullptr;
    bool mCategoriesReady = false;
};
