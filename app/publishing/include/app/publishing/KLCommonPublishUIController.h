#pragma once

#include "app/publishing/KLPublishUIController.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <optional>

class KLCustomPublishDescriptionView;
class KLPublishControllerDelegate;
class KLShareTableView;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The base of the publish panels of the sites served by plug-ins: the items
// to publish in a table of thumbnails, and the title, description and tags
// of the selected item, or of the selected items at once. Edits stay in the
// fields until the selection moves to one item; they are then written into
// the items that were selected: all fields for one item, only the fields
// whose check box is on for several (into the clicked item instead when
// Ctrl is held). The table never loses its selection. getPublishImageList()
// hands the items out with the edits still in the fields.
class KLCommonPublishUIController : public KLPublishUIController
{
public:
    KLCommonPublishUIController();
    ~KLCommonPublishUIController() override;

    void setPublishItems(const QVariantList &items) override;
    QVariantList publishItems() const { return mPublishItems; }
    std::shared_ptr<KLAccount> activeAccount() const override { return mActiveAccount; }
    void setActiveAccount(const std::shared_ptr<KLAccount> &account) { mActiveAccount = account; }
    QList<std::shared_ptr<KLAccount>> accounts() const { return mAccountsList; }
    void setAccounts(const QList<std::shared_ptr<KLAccount>> &accounts) { mAccountsList = accounts; }
    void setDelegate(KLPublishControllerDelegate *delegate) override { mDelegate = delegate; }
    KLPublishControllerDelegate *delegate() const { return mDelegate; }
    // Focuses the item table and selects the first item.
    void updateCustomPublishUI() override;
    QVariantList getPublishImageList() const override;
    QVariantMap getAlbumDetails() const override { return {}; }

    // A failed fetch of the site's list, shown through the delegate.
    void failedWithError(const platform::Error &error, const QString &siteId);
    bool isMultipleSelection() const { return mIsMultipleSelection; }
    KLShareTableView *itemTable() const { return mPhotoListTableView; }
    QLineEdit *titleField() const { return mTitleField; }
    KLCustomPublishDescriptionView *descriptionField() const { return mDescriptionField; }
    QLineEdit *tagField() const { return mTagField; }
    QCheckBox *titleCheckBox() const { return mShouldSetNewName; }
    QCheckBox *descriptionCheckBox() const { return mShouldSetNewDescription; }
    QCheckBox *tagCheckBox() const { return mShouldSetNewTag; }
    // The fields' titles, which a site's panel may make do something.
    QPushButton *titleLabel() const { return mTitleLabel; }
    QPushButton *descriptionLabel() const { return mDescriptionLabel; }

protected:
    // The table of items and the fields beside it, for a subclass's view.
    QWidget *makeItemsView(QWidget *parent);
    // What the multiple-selection fields show.
    static QString multipleSelectionText();
    // Whether the tags row is offered (for a site that takes tags).
    void setTagsShown(bool shown);

    void setNewNameForImage(const QList<int> &rows);
    void setNewDescriptionForImage(const QList<int> &rows);
    void setNewTagForImage(const QList<int> &rows);
    virtual void setNewPrivacySettings(const QList<int> &) {}
    virtual void loadSingleItemInfoView();
    virtual void loadMultipleSelectionView();
    void setCheckBoxState(bool checked);

private:
    void reloadTable();
    void loadViews();
    QList<int> filterSelection(const QList<int> &current, const QList<int> &proposed);
    // The edits in the fields written into items: all of them, or those whose check box is on.
    void writeFields(QVariantList &items, const QList<int> &rows, bool onlyChecked) const;
    // What a field holds for the items; none while it shows the multiple-selection text.
    std::optional<QVariant> titleValue() const;
    std::optional<QVariant> descriptionValue() const;
    std::optional<QVariant> tagValue() const;
    static void store(QVariantList &items, const QList<int> &rows, const QString &key, const std::optional<QVariant> &value);
    QPushButton *makeLabel(const QString &key, QWidget *parent);

    std::shared_ptr<KLAccount> mActiveAccount;
    QVariantList mPublishItems;
    QList<std::shared_ptr<KLAccount>> mAccountsList;
    KLPublishControllerDelegate *mDelegate = nullptr;
    QPointer<KLShareTableView> mPhotoListTableView;
    QPointer<QLineEdit> mTitleField;
    QPointer<KLCustomPublishDescriptionView> mDescriptionField;
    QPointer<QLineEdit> mTagField;
    QPointer<QCheckBox> mShouldSetNewName;
    QPointer<QCheckBox> mShouldSetNewDescription;
    QPointer<QCheckBox> mShouldSetNewTag;
    QPointer<QPushButton> mTitleLabel;
    QPointer<QPushButton> mDescriptionLabel;
    QPointer<QWidget> mTagLabel;
    bool mTagsShown = true;
    bool mIsMultipleSelection = false;
};
