/*
 * Runs the publish form for accounts whose destinations are notebooks, letting the user pick an
 * existing one or, where the site allows it, name a new one. getViewLoadedWithAccount builds the
 * widgets once and resets them for the account, then fetchNoteList asks for the list, and the
 * answer comes back through ListDelegate to listFetched or listFetchFailed. mListReady records
 * whether the menu holds real notebooks; together with the radio choice it decides what is enabled
 * and whether publishing is possible. getAlbumDetails finally turns the choice into the map that
 * describes the destination.
 */
#include "app/publishing/KLEvernoteCustomPublishUIController.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLPublishControllerDelegate.h"
#include "app/publishing/KLPublishUtility.h"
#include "app/publishing/KLShareTableView.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The account's answer to the list fetch, for the panel while it lives.
class KLEvernoteCustomPublishUIController::ListDelegate : public KLAppPublishDelegate
{
public:
    explicit ListDelegate(KLEvernoteCustomPublishUIController *panel) : mPanel(panel) {}
    void didEndWithInfo(const QVariantMap &, KLAccount &) override { mPanel->listFetched(); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { mPanel->listFetchFailed(error); }

private:
    KLEvernoteCustomPublishUIController *mPanel;
};

KLEvernoteCustomPublishUIController::KLEvernoteCustomPublishUIController()
    : mListDelegate(std::make_shared<ListDelegate>(this))
{
    setTagsShown(false);
}

KLEvernoteCustomPublishUIController::~KLEvernoteCustomPublishUIController()
{
    // The panel holds the view; an answer after the form goes reaches no one.
    mListDelegate.reset();
    // Only a view without a parent is deleted here. Once placed in another widget it belongs to
    // that parent, which destroys it with its other children.
    if (mEvernoteView && !mEvernoteView->parent())
        delete mEvernoteView.data();
}

QString KLEvernoteCustomPublishUIController::albumKey() const
{
    return kNotebookName;
}

QString KLEvernoteCustomPublishUIController::existingDestinationTitle() const
{
    return publishingString(QStringLiteral("Publish panel existing notebook"));
}

QString KLEvernoteCustomPublishUIController::newDestinationTitle() const
{
    return publishingString(QStringLiteral("Publish panel new notebook"));
}

QString KLEvernoteCustomPublishUIController::noDestinationText() const
{
    return publishingString(QStringLiteral("Publish panel no places"));
}

void KLEvernoteCustomPublishUIController::buildView()
{
    mEvernoteView = new QWidget;
    mEvernoteView->setObjectName(QStringLiteral("PluginSitePublishForm"));
    auto *layout = new QVBoxLayout(mEvernoteView);
    auto *rows = new QGridLayout;
    rows->addWidget(new QLabel(publishingString(QStringLiteral("Publish panel account")), mEvernoteView), 0, 0);
    mEvernoteAccountLabel = new QLabel(mEvernoteView);
    rows->addWidget(mEvernoteAccountLabel, 0, 1, 1, 2);

    mNotebookPopUp = new QComboBox(mEvernoteView);
    mAlbumFetchingProgressIndicator = new QProgressBar(mEvernoteView);
    // Equal minimum and maximum make Qt draw a busy indicator without a percentage, as the length
    // of the fetch is unknown.
    mAlbumFetchingProgressIndicator->setRange(0, 0);
    mAlbumFetchingProgressIndicator->setMaximumWidth(60);
    mAlbumFetchingProgressIndicator->setTextVisible(false);
    mAlbumFetchingProgressIndicator->hide();
    rows->addWidget(mNotebookPopUp, 1, 1);
    rows->addWidget(mAlbumFetchingProgressIndicator, 1, 2);
    // When the site offers no new destinations, the button group and the name field are never
    // created. That is why other methods test mUploadToNote or offersNewDestination before
    // touching them.
    if (offersNewDestination()) {
        mUploadToNote = new QButtonGroup(mEvernoteView);
        auto *existing = new QRadioButton(existingDestinationTitle(), mEvernoteView);
        auto *fresh = new QRadioButton(newDestinationTitle(), mEvernoteView);
        mUploadToNote->addButton(existing, kExistingNotebook);
        mUploadToNote->addButton(fresh, kNewNotebook);
        existing->setChecked(true);
        mCreateNewNoteWithName = new QLineEdit(mEvernoteView);
        mCreateNewNoteWithName->setEnabled(false);
        mCreateNewNoteWithName->setReadOnly(true);
        rows->addWidget(existing, 1, 0);
        rows->addWidget(fresh, 2, 0);
        rows->addWidget(mCreateNewNoteWithName, 2, 1);
        // idClicked comes from user clicks only, not from setChecked, so code that checks a button
        // must update the fields itself, as listFetched does.
        QObject::connect(mUploadToNote, &QButtonGroup::idClicked, mEvernoteView, [this](int tag) { selectNewOrExistingNotebook(tag); });
        // textChanged also fires when the text is set from code, so filling in a default name runs
        // the same check as typing.
        QObject::connect(mCreateNewNoteWithName, &QLineEdit::textChanged, mEvernoteView, [this] { textDidChange(); });
    } else {
        rows->addWidget(new QLabel(existingDestinationTitle(), mEvernoteView), 1, 0);
    }
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);

    layout->addWidget(makeItemsView(mEvernoteView), 1);
    QFont small = descriptionField()->font();
    small.setPointSize(11);
    descriptionField()->setFont(small);
    QObject::connect(titleCheckBox(), &QCheckBox::toggled, mEvernoteView, [this](bool on) { shouldSetNewNameForImage(on); });
    QObject::connect(descriptionCheckBox(), &QCheckBox::toggled, mEvernoteView, [this](bool on) { shouldSetNewDescriptionForImage(on); });
    QObject::connect(titleLabel(), &QPushButton::clicked, mEvernoteView, [this] { toggleState(titleCheckBox()); });
    QObject::connect(descriptionLabel(), &QPushButton::clicked, mEvernoteView, [this] { toggleState(descriptionCheckBox()); });
}

QWidget *KLEvernoteCustomPublishUIController::getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account)
{
    if (!mEvernoteView)
        buildView();
    // The signed-in accounts of the site, the chosen one first shown.
    QList<std::shared_ptr<KLAccount>> accounts;
    for (const auto &candidate : KLAccountsManager::sharedAccountsManager().accountInformation()) {
        // Without an account nothing matches and the list stays empty.
        if (account && candidate->siteId() == account->siteId() && candidate->isValidated())
            accounts.append(candidate);
    }
    // An account that is not validated, or not known to the manager, was passed over by the loop
    // and is added in front, so the active account is always in the list.
    if (account && !accounts.contains(account))
        accounts.prepend(account);
    setAccounts(accounts);
    setActiveAccount(account);
    loadAccountDetails();
    return mEvernoteView;
}

void KLEvernoteCustomPublishUIController::loadAccountDetails()
{
    const std::shared_ptr<KLAccount> account = activeAccount();
    if (!account)
        return;
    QString name = account->accountName();
    if (name.isEmpty())
        name = KLPublishUtility::defaultAccountNameForSite(account->siteId());
    mEvernoteAccountLabel->setText(name);
    // The old account's notebooks must not remain selectable, so the menu stays empty and disabled
    // until a list arrives. The fetch is not started here but by fetchNoteList.
    mListReady = false;
    mNotebookPopUp->clear();
    mNotebookPopUp->setEnabled(false);
}

void KLEvernoteCustomPublishUIController::showProgress(bool busy)
{
    // With no radio buttons an existing notebook is the only possibility, so it counts as chosen.
    // The next line reads mListReady and the item count, so fillMenu has to run before
    // showProgress(false).
    const bool existingChosen = !mUploadToNote || mUploadToNote->checkedId() == kExistingNotebook;
    mNotebookPopUp->setEnabled(!busy && existingChosen && mNotebookPopUp->count() > 0 && mListReady);
    mAlbumFetchingProgressIndicator->setVisible(busy);
}

// Publishing is held back by reporting preprocessing as started and released by reporting it as
// terminated.
void KLEvernoteCustomPublishUIController::tellPublishPossible(bool possible)
{
    if (!delegate())
        return;
    if (possible)
        delegate()->preprocessingTerminated();
    else
        delegate()->preprocessingStarted();
}

void KLEvernoteCustomPublishUIController::fetchNoteList()
{
    // The steps below use widgets that exist only after buildView.
    if (!mEvernoteView)
        return;
    showProgress(true);
    tellPublishPossible(false);
    const auto account = std::dynamic_pointer_cast<KLEvernoteAccount>(activeAccount());
    if (!account) {
        // An account that cannot fetch: what it holds is its list.
        listFetched();
        return;
    }
    account->fetchNoteListWithDelegate(mListDelegate);
}

void KLEvernoteCustomPublishUIController::fillMenu()
{
    mNotebookPopUp->clear();
    const std::shared_ptr<KLAccount> account = activeAccount();
    const QVariantList list = account ? account->getCategories() : QVariantList {};
    // One item is added per category, in order, because getAlbumDetails uses the menu index to
    // find the category again. Sorting or skipping items here would publish to the wrong notebook.
    for (const QVariant &element : list)
        mNotebookPopUp->addItem(element.toMap().value(albumKey()).toString());
    // The placeholder makes the item count 1 although there is nothing to choose, so mListReady
    // and not the count tells whether the list is real.
    if (list.isEmpty() && !offersNewDestination())
        mNotebookPopUp->addItem(noDestinationText());
    mListReady = !list.isEmpty();
}

void KLEvernoteCustomPublishUIController::listFetched()
{
    fillMenu();
    showProgress(false);
    // With no notebooks to choose from, the form moves to a new one named after the application.
    // The button is checked before the text is set because textDidChange ignores edits while the
    // existing choice is active.
    if (!mListReady && offersNewDestination()) {
        mUploadToNote->button(kNewNotebook)->setChecked(true);
        updateUIForTextChange(true);
        mCreateNewNoteWithName->setText(QCoreApplication::applicationName());
    }
    // A site without new destinations has nothing to publish to without a list.
    tellPublishPossible(mListReady || offersNewDestination());
}

void KLEvernoteCustomPublishUIController::listFetchFailed(const platform::Error &error)
{
    showProgress(false);
    tellPublishPossible(true);
    if (activeAccount())
        failedWithError(error, activeAccount()->siteId());
}

void KLEvernoteCustomPublishUIController::selectNewOrExistingNotebook(int tag)
{
    if (!mUploadToNote)
        return;
    // Going back to the existing choice allows publishing only with a real list; a placeholder
    // entry leaves both the menu and publishing disabled.
    if (tag == kExistingNotebook) {
        const bool hasItems = mListReady && mNotebookPopUp->count() > 0;
        mNotebookPopUp->setEnabled(hasItems);
        tellPublishPossible(hasItems);
        updateUIForTextChange(false);
        return;
    }
    mNotebookPopUp->setEnabled(false);
    updateUIForTextChange(true);
    // An empty name holds publishing back until textDidChange sees some text.
    tellPublishPossible(!mCreateNewNoteWithName->text().isEmpty());
}

void KLEvernoteCustomPublishUIController::updateUIForTextChange(bool enable)
{
    mCreateNewNoteWithName->setEnabled(enable);
    mCreateNewNoteWithName->setReadOnly(!enable);
}

void KLEvernoteCustomPublishUIController::textDidChange()
{
    if (mUploadToNote && mUploadToNote->checkedId() == kNewNotebook)
        tellPublishPossible(!mCreateNewNoteWithName->text().isEmpty());
}

QVariantMap KLEvernoteCustomPublishUIController::getAlbumDetails() const
{
    const std::shared_ptr<KLAccount> account = activeAccount();
    if (!account || !mEvernoteView)
        return {};
    // A new notebook is described by its name with fetch type 0, an existing one by its whole
    // category entry with type 1.
    if (mUploadToNote && mUploadToNote->checkedId() == kNewNotebook)
        return { { albumKey(), mCreateNewNoteWithName->text() }, { kAlbumFetchType, 0 } };
    // value() returns an empty entry for an index out of range, such as -1 for an empty menu, so
    // the result then holds only the fetch type.
    QVariantMap details = account->getCategories().value(mNotebookPopUp->currentIndex()).toMap();
    details.insert(kAlbumFetchType, 1);
    return details;
}

void KLEvernoteCustomPublishUIController::loadSingleItemInfoView()
{
    // The base class runs first, so the read-only states set afterwards are the ones that last.
    KLCommonPublishUIController::loadSingleItemInfoView();
    titleField()->setReadOnly(false);
    descriptionField()->setReadOnly(false);
}

void KLEvernoteCustomPublishUIController::loadMultipleSelectionView()
{
    KLCommonPublishUIController::loadMultipleSelectionView();
    titleField()->setReadOnly(true);
    descriptionField()->setReadOnly(true);
}

void KLEvernoteCustomPublishUIController::toggleState(QCheckBox *box)
{
    // Clicking a label acts on its check box only when several rows are selected; the toggle then
    // runs the matching shouldSetNew method through its signal.
    if (itemTable()->selectedRowList().size() > 1)
        box->toggle();
}

void KLEvernoteCustomPublishUIController::shouldSetNewNameForImage(bool on)
{
    if (!isMultipleSelection())
        return;
    itemTable()->setFocus();
    // Ticking the box empties the field and opens it for one title, while clearing it locks the
    // field and brings back the multiple-selection text, discarding what was typed.
    titleField()->setReadOnly(!on);
    titleField()->setText(on ? QString() : multipleSelectionText());
}

void KLEvernoteCustomPublishUIController::shouldSetNewDescriptionForImage(bool on)
{
    if (!isMultipleSelection())
        return;
    itemTable()->setFocus();
    descriptionField()->setReadOnly(!on);
    descriptionField()->setPlainText(on ? QString() : multipleSelectionText());
}
