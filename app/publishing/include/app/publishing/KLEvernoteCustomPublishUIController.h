#pragma once

#include "app/publishing/KLCommonPublishUIController.h"

#include <QPointer>

class KLEvernoteAccount;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

// The publish panel of the notes site, and the base of the other plug-in
// sites' panels: the signed-in account, an existing notebook from the
// account's list or a new one by name, and the title and description of the
// items. The list is fetched once the publish controller has checked the way
// to the site (fetchAlbum); Publish waits for it, and for a name while the
// new notebook is chosen. An account without notebooks opens on a new one
// named after the program. In a multiple selection a field takes text only
// while its check box is on.
class KLEvernoteCustomPublishUIController : public KLCommonPublishUIController
{
public:
    // The choices of the radio group.
    static constexpr int kNewNotebook = 0;
    static constexpr int kExistingNotebook = 1;

    KLEvernoteCustomPublishUIController();
    ~KLEvernoteCustomPublishUIController() override;

    // The entry of a list element that the menu shows and that names a new one.
    virtual QString albumKey() const;

    QWidget *getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account) override;
    QVariantMap getAlbumDetails() const override;
    void fetchAlbum() override { fetchNoteList(); }
    void selectNewOrExistingNotebook(int tag);

    QLabel *accountLabel() const { return mEvernoteAccountLabel; }
    QComboBox *notebookPopUp() const { return mNotebookPopUp; }
    // None where the site offers no new destination.
    QLineEdit *newNotebookField() const { return mCreateNewNoteWithName; }
    QButtonGroup *uploadChoice() const { return mUploadToNote; }
    QProgressBar *progressIndicator() const { return mAlbumFetchingProgressIndicator; }

protected:
    // Whether the user may name a new destination (the blog site has none).
    virtual bool offersNewDestination() const { return true; }
    virtual QString existingDestinationTitle() const;
    virtual QString newDestinationTitle() const;
    // The menu's one line when the account has nothing to publish to.
    virtual QString noDestinationText() const;
    virtual void loadAccountDetails();
    void fetchNoteList();
    void showProgress(bool busy);
    void loadSingleItemInfoView() override;
    void loadMultipleSelectionView() override;

private:
    class ListDelegate;
    void buildView();
    void listFetched();
    void listFetchFailed(const platform::Error &error);
    void fillMenu();
    void updateUIForTextChange(bool enable);
    void textDidChange();
    // In a multiple selection: the field takes text while its box is on.
    void shouldSetNewNameForImage(bool on);
    void shouldSetNewDescriptionForImage(bool on);
    // A field's title clicked in a multiple selection flips its box.
    void toggleState(QCheckBox *box);
    void tellPublishPossible(bool possible);

    std::shared_ptr<ListDelegate> mListDelegate;
    QPointer<QWidget> mEvernoteView;
    QLabel *mEvernoteAccountLabel = nullptr;
    QComboBox *mNotebookPopUp = nullptr;
    QLineEdit *mCreateNewNoteWithName = nullptr;
    QButtonGroup *mUploadToNote = nullptr;
    QProgressBar *mAlbumFetchingProgressIndicator = nullptr;
    bool mListReady = false;
};
