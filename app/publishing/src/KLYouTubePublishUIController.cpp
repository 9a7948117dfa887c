/*
 * Builds and runs the panel for uploading videos: a strip of video cells, a details form that
 * opens and closes, the terms, and the Share and Cancel buttons. Selecting videos opens the form
 * and fills it from mPublishItems; edits stay in the widgets until applyEditedChanges writes them
 * back, and Share is disabled meanwhile. Opening the form also fetches the account's categories,
 * and the answer returns through CategoryDelegate. Items, account and delegate are set from
 * outside, and updateCustomPublishUI then puts the items into the strip.
 */
#include "app/publishing/KLYouTubePublishUIController.h"

#include "KLPublishingStrings.h"
#include "QFReachability/QFReachability.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLYouTubeShareControllerDelegate.h"
#include "app/publishing/KLYouTubeUITnCViewController.h"
#include "app/publishing/YoutubeShareCollectionViewCellItem.h"
#include "platform/foundation/StringFormat.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLYoutubeAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNetworkErrorDomain = QStringLiteral("QFNetworkErrorDomain");
constexpr qint64 kNoNetworkErrorCode = -1004;
// These two values serve both as button ids in mVisibleTo and as what is stored under
// kAccountPrivacy, so a stored value leads straight to its button.
constexpr int kPublicVideo = 1;
constexpr int kPrivateVideo = 0;

QString videoPanelText(const char *key)
{
    return publishingString(QString::fromLatin1(key));
}

// Splits at commas, trims the pieces and drops empty ones: "cats, ,dogs," gives "cats" and "dogs".
// It undoes the join with ", " in loadCustomSharingFields, as long as no tag contains a comma.
QStringList tokensOf(const QString &field)
{
    QStringList tokens;
    for (const QString &token : field.split(QLatin1Char(','))) {
        if (!token.trimmed().isEmpty())
            tokens.append(token.trimmed());
    }
    return tokens;
}

QPushButton *blueButton(const char *key)
{
    auto *button = new QPushButton(videoPanelText(key));
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #2375F0; border-radius: 3px; padding: 4px 12px; }"
                                         "QPushButton:disabled { background: #9BBCF0; }"));
    return button;
}

} // namespace

// The account's answer to the category fetch, for the panel while it lives.
class KLYouTubePublishUIController::CategoryDelegate : public KLAppPublishDelegate
{
public:
    explicit CategoryDelegate(KLYouTubePublishUIController *panel) : mPanel(panel) {}
    void didEndWithInfo(const QVariantMap &, KLAccount &) override { mPanel->categoriesFetched(); }
    void didErrorOccured(const platform::Error &, KLAccount &) override { mPanel->categoryFetchFailed(); }

private:
    // Not owned: the panel creates this delegate and passes itself in.
    KLYouTubePublishUIController *mPanel;
};

KLYouTubePublishUIController::KLYouTubePublishUIController() : mCategoryDelegate(std::make_shared<CategoryDelegate>(this))
{
    buildView();
}

KLYouTubePublishUIController::~KLYouTubePublishUIController()
{
    // The sheet holds the view; an answer after the panel goes reaches no one.
    mCategoryDelegate.reset();
    // A view that was given a parent is deleted by that parent. One never placed anywhere has no
    // other owner and goes here.
    if (mYouTubeView && !mYouTubeView->parent())
        delete mYouTubeView.data();
}

// Runs once, from the constructor. The widgets are made without a parent and get one from the
// layout or scroll area that takes them in, so deleting mYouTubeView deletes the whole tree.
void KLYouTubePublishUIController::buildView()
{
    mYouTubeView = new QWidget;
    mYouTubeView->setObjectName(QStringLiteral("VideoPublishPanel"));
    mYouTubeView->setStyleSheet(QStringLiteral("#VideoPublishPanel { background: white; } QLabel { color: black; }"));
    auto *layout = new QVBoxLayout(mYouTubeView);
    mShareScrollView = new QScrollArea;
    mShareScrollView->setWidgetResizable(true);
    mShareScrollView->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);

    mVideoCollectionView = new KLShareCollectionView;
    mVideoCollectionView->setViewMode(QListView::IconMode);
    mVideoCollectionView->setFlow(QListView::LeftToRight);
    // Without wrapping the cells stay in a single row that scrolls sideways, which fits the fixed
    // height below.
    mVideoCollectionView->setWrapping(false);
    mVideoCollectionView->setGridSize(YoutubeShareCollectionViewCellItem::kCellSize);
    mVideoCollectionView->setFixedHeight(YoutubeShareCollectionViewCellItem::kCellSize.height() + 24);
    mVideoCollectionView->setItemDelegate(new YoutubeShareCollectionViewCellItem(mVideoCollectionView));
    // From here on a change of selection in the strip arrives in didSelectionChange.
    mVideoCollectionView->setSelectionDelegate(this);
    rows->addWidget(mVideoCollectionView);

    mAddDetailsButton = new QPushButton(videoPanelText("Add details"));
    mAddDetailsButton->setCheckable(true);
    mAddDetailsButton->setFlat(true);
    mAddDetailsButton->setStyleSheet(QStringLiteral("QPushButton { color: black; text-decoration: underline; border: none; }"));
    // clicked, unlike toggled, isn't emitted by setChecked(). The methods that set the button's
    // state from code can therefore do so without running addDetailsClicked again.
    connect(mAddDetailsButton, &QPushButton::clicked, this, [this](bool on) { addDetailsClicked(on); });
    rows->addWidget(mAddDetailsButton, 0, Qt::AlignLeft);

    mInfoContainerView = new QWidget;
    auto *info = new QVBoxLayout(mInfoContainerView);
    info->setContentsMargins(0, 0, 0, 0);
    mItemInfoView = buildDetailsForm();
    info->addWidget(mItemInfoView);
    // The hidden flag of this container is also the record of whether the form is open;
    // didSelectionChange reads it.
    mInfoContainerView->hide();
    rows->addWidget(mInfoContainerView);

    auto *terms = new QWidget;
    terms->setObjectName(QStringLiteral("TnCBgView"));
    terms->setStyleSheet(QStringLiteral("#TnCBgView { background: #D8D8D8; }"));
    auto *termsLayout = new QVBoxLayout(terms);
    mTermsView = new KLYouTubeUITnCViewController;
    mTermsView->setFixedHeight(90);
    termsLayout->addWidget(mTermsView);
    rows->addWidget(terms);
    rows->addStretch(1);
    mShareScrollView->setWidget(content);
    layout->addWidget(mShareScrollView, 1);

    auto *buttons = new QHBoxLayout;
    mCancelShareButton = new QPushButton(videoPanelText("Cancel"));
    mShareButton = blueButton("Share");
    buttons->addStretch(1);
    buttons->addWidget(mCancelShareButton);
    buttons->addWidget(mShareButton);
    layout->addLayout(buttons);
    connect(mCancelShareButton, &QPushButton::clicked, this, [this] { close(); });
    connect(mShareButton, &QPushButton::clicked, this, [this] { shareButtonClicked(); });
}

// Builds one row of the form: label and "Apply to all" box on top, the control across both columns
// below. The box is handed back through applyToAll for targets() to read later, and the label is
// kept in mFieldLabels so that it can be greyed with the controls.
QWidget *KLYouTubePublishUIController::fieldRow(const QString &labelKey, QWidget *control, QCheckBox **applyToAll)
{
    auto *row = new QWidget;
    auto *layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(publishingString(labelKey));
    mFieldLabels.append(label);
    *applyToAll = new QCheckBox(videoPanelText("Apply to all"));
    layout->addWidget(label, 0, 0);
    layout->addWidget(*applyToAll, 0, 1, Qt::AlignRight);
    layout->addWidget(control, 1, 0, 1, 2);
    // Ticking a box changes which videos an apply reaches, so it counts as an edit. resetFields
    // unticks the boxes with setChecked(), which emits no clicked and so starts none.
    connect(*applyToAll, &QCheckBox::clicked, this, [this] {
        enterEditBeginMode();
        updateSelectedItemsMessageLabel();
    });
    return row;
}

QWidget *KLYouTubePublishUIController::buildDetailsForm()
{
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    mSelectedItemsMessageLabel = new QLabel;
    mSelectedItemsMessageLabel->setStyleSheet(QStringLiteral("color: #939393;"));
    mSelectedItemsMessageLabel->hide();
    layout->addWidget(mSelectedItemsMessageLabel);

    const QString inputStyle = QStringLiteral("background: rgb(248, 248, 248); border: 1px solid rgb(217, 217, 217); border-radius: 4px;");
    mTitleField = new QLineEdit;
    mDescriptionField = new KLCustomPublishDescriptionView;
    mDescriptionField->setFixedHeight(60);
    mTagField = new QLineEdit;
    for (QWidget *input : std::initializer_list<QWidget *> { mTitleField, mDescriptionField, mTagField }) {
        input->setStyleSheet(inputStyle);
        input->setAttribute(Qt::WA_MacShowFocusRect, false);
    }
    layout->addWidget(fieldRow(QStringLiteral("Title(Required)"), mTitleField, &mTitleApplyToAllButton));
    layout->addWidget(fieldRow(QStringLiteral("Description label"), mDescriptionField, &mDescriptionApplyToAllButton));
    layout->addWidget(fieldRow(QStringLiteral("Tags label"), mTagField, &mTagApplyToAllButton));

    auto *category = new QWidget;
    auto *categoryRow = new QHBoxLayout(category);
    categoryRow->setContentsMargins(0, 0, 0, 0);
    mCategoryListPopUp = new QComboBox;
    // Stays disabled until categoriesFetched has filled it.
    mCategoryListPopUp->setEnabled(false);
    mCategoryFetchingProgressIndicator = new QProgressBar;
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    mCategoryFetchingProgressIndicator->setRange(0, 0);
    mCategoryFetchingProgressIndicator->setMaximumWidth(60);
    mCategoryFetchingProgressIndicator->setTextVisible(false);
    mCategoryFetchingProgressIndicator->hide();
    categoryRow->addWidget(mCategoryListPopUp, 1);
    categoryRow->addWidget(mCategoryFetchingProgressIndicator);
    layout->addWidget(fieldRow(QStringLiteral("Category label"), category, &mCategoryApplyToAllButton));

    auto *privacy = new QWidget;
    auto *privacyRow = new QHBoxLayout(privacy);
    privacyRow->setContentsMargins(0, 0, 0, 0);
    mVisibleTo = new QButtonGroup(privacy);
    for (const auto &[title, value] : { std::pair { "Public", kPublicVideo }, std::pair { "Private", kPrivateVideo } }) {
        auto *choice = new QRadioButton(QString::fromLatin1(title));
        mVisibleTo->addButton(choice, value);
        privacyRow->addWidget(choice);
    }
    privacyRow->addStretch(1);
    layout->addWidget(fieldRow(QStringLiteral("VisibleTo label"), privacy, &mVisibleApplyToAllButton));

    auto *apply = new QHBoxLayout;
    mApplyDetailsButton = blueButton("Apply details");
    mCancelApplyDetailsButton = new QPushButton(videoPanelText("Cancel"));
    mDetailsAppliedMsgLabel = new QLabel(videoPanelText("Details applied!\nSelect other videos to do the same."));
    mDetailsAppliedMsgLabel->setStyleSheet(QStringLiteral("color: #006CBC;"));
    // These belong to the edit states: enterEditBeginMode shows the two buttons, enterEditEndMode
    // the message in their place.
    for (QWidget *hidden : std::initializer_list<QWidget *> { mApplyDetailsButton, mCancelApplyDetailsButton, mDetailsAppliedMsgLabel }) {
        hidden->hide();
        apply->addWidget(hidden);
    }
    apply->addStretch(1);
    layout->addLayout(apply);

    // textEdited, idClicked and activated are emitted only for user input, so filling the form
    // from code starts no edit. The description offers just textChanged, which code sets off too;
    // that is why resetFields and loadCustomSharingFields block its signals while they write to
    // it.
    const auto edited = [this] { enterEditBeginMode(); };
    connect(mTitleField, &QLineEdit::textEdited, this, edited);
    connect(mTagField, &QLineEdit::textEdited, this, edited);
    connect(mDescriptionField, &QPlainTextEdit::textChanged, this, edited);
    connect(mVisibleTo, &QButtonGroup::idClicked, this, edited);
    connect(mCategoryListPopUp, &QComboBox::activated, this, edited);
    connect(mApplyDetailsButton, &QPushButton::clicked, this, [this] { applyEditedChanges(); });
    connect(mCancelApplyDetailsButton, &QPushButton::clicked, this, [this] { cancelEditedChanges(); });
    return form;
}

// The one list of the boxes: a box missing here would not be reset, hidden or disabled with the
// others.
QList<QCheckBox *> KLYouTubePublishUIController::applyToAllButtons() const
{
    return { mTitleApplyToAllButton, mDescriptionApplyToAllButton, mTagApplyToAllButton, mCategoryApplyToAllButton, mVisibleApplyToAllButton };
}

void KLYouTubePublishUIController::setPublishItems(const QVariantList &items)
{
    // Only stores the items; the strip shows them after updateCustomPublishUI.
    mPublishItems = items;
}

QWidget *KLYouTubePublishUIController::getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account)
{
    // The view exists since construction, so nothing is loaded here. The account is first used
    // when the form opens and loadAccountDetails asks it for categories.
    mActiveAccount = account;
    return mYouTubeView;
}

void KLYouTubePublishUIController::updateCustomPublishUI()
{
    mVideoCollectionView->setContent(mPublishItems);
}

void KLYouTubePublishUIController::setDelegate(KLPublishControllerDelegate *delegate)
{
    // A delegate of another type turns into null here, so calls through mDelegate are guarded by a
    // null check.
    mDelegate = dynamic_cast<KLYouTubeShareControllerDelegate *>(delegate);
}

int KLYouTubePublishUIController::selectedCount() const
{
    return int(mVideoCollectionView->selectionIndexes().size());
}

void KLYouTubePublishUIController::addDetailsClicked(bool on)
{
    if (!on) {
        collapseCustomShareUI();
        return;
    }
    expandCustomShareUI();
    // The form is open by now, so with several videos the selection made here lets
    // didSelectionChange load the first one instead of expanding the form again. With a single
    // video the form has already loaded it, selected or not.
    if (!mPublishItems.isEmpty() && selectedCount() == 0)
        mVideoCollectionView->setSelectionIndexes({ 0 });
}

void KLYouTubePublishUIController::expandCustomShareUI()
{
    mInfoContainerView->show();
    // The fields come before the fetch. On a second opening mCategoriesReady is still true from
    // the last fetch and would leave the category list enabled; loadAccountDetails then disables
    // it until the new answer is in.
    loadCustomSharingFields();
    loadAccountDetails();
    updateSelectedItemsMessageLabel();
    // Opening the form already counts as editing: Share is off until the details are applied or
    // the form is closed.
    enterEditBeginMode();
}

void KLYouTubePublishUIController::collapseCustomShareUI()
{
    // enterEditEndMode shows the "Details applied!" message, which would be untrue on a mere
    // close, so the hide has to follow it.
    enterEditEndMode();
    mDetailsAppliedMsgLabel->hide();
    mInfoContainerView->hide();
}

void KLYouTubePublishUIController::cancelEditedChanges()
{
    // Nothing needs undoing, since edits live only in the widgets: the next opening fills the
    // fields from mPublishItems again.
    mAddDetailsButton->setChecked(false);
    collapseCustomShareUI();
}

// Starts a new category fetch each time the form opens. preprocessingStarted is matched by a
// preprocessingTerminated in categoriesFetched or categoryFetchFailed; no account, or one that
// isn't a KLYoutubeAccount, takes the failure path so that the pair is still closed.
void KLYouTubePublishUIController::loadAccountDetails()
{
    mCategoriesReady = false;
    mCategoryListPopUp->setEnabled(false);
    mCategoryFetchingProgressIndicator->show();
    if (mDelegate)
        mDelegate->preprocessingStarted();
    const auto account = std::dynamic_pointer_cast<KLYoutubeAccount>(mActiveAccount);
    if (!account) {
        categoryFetchFailed();
        return;
    }
    account->fetchYoutubeCategoryListWithDelegate(mCategoryDelegate);
}

void KLYouTubePublishUIController::categoriesFetched()
{
    mCategoryListPopUp->clear();
    const QVariantList categories = mActiveAccount->getCategories();
    // Entries keep the order of getCategories(), because applyEditedChanges uses the index in the
    // popup to look up the category there.
    for (qsizetype index = 0; index < categories.size(); ++index)
        mCategoryListPopUp->addItem(mActiveAccount->getCategoryNameAtIndex(index));
    // An index of -1 tells applyEditedChanges that there is no category to store.
    mCategoryListPopUp->setCurrentIndex(categories.isEmpty() ? -1 : 0);
    mCategoriesReady = true;
    mCategoryListPopUp->setEnabled(true);
    mCategoryFetchingProgressIndicator->hide();
    if (mDelegate)
        mDelegate->preprocessingTerminated();
}

void KLYouTubePublishUIController::categoryFetchFailed()
{
    // No alert: a video without a category goes up without one.
    mCategoryFetchingProgressIndicator->hide();
    // mCategoriesReady is still false from loadAccountDetails, so later calls of
    // validateEnabledStateOfCustomSharingFields keep the list disabled as well.
    mCategoryListPopUp->setEnabled(false);
    if (mDelegate)
        mDelegate->preprocessingTerminated();
}

void KLYouTubePublishUIController::validateEnabledStateOfCustomSharingFields()
{
    // A lone video counts as chosen even when it isn't selected. With three videos and none
    // selected, the text inputs disappear and the other controls are greyed.
    const bool usable = selectedCount() > 0 || mPublishItems.size() == 1;
    for (QWidget *input : std::initializer_list<QWidget *> { mTitleField, mDescriptionField, mTagField })
        input->setVisible(usable);
    QList<QWidget *> controls { mCategoryListPopUp };
    for (QAbstractButton *choice : mVisibleTo->buttons())
        controls.append(choice);
    for (QCheckBox *box : applyToAllButtons())
        controls.append(box);
    // The category list needs a finished fetch on top of a usable form.
    for (QWidget *control : controls)
        control->setEnabled(usable && (control != mCategoryListPopUp || mCategoriesReady));
    for (QLabel *label : mFieldLabels)
        label->setEnabled(usable);
}

void KLYouTubePublishUIController::resetFields()
{
    const QSignalBlocker quietDescription(mDescriptionField);
    mTitleField->clear();
    mDescriptionField->clear();
    mTagField->clear();
    // A box left ticked would send the next apply to all videos instead of the newly selected
    // ones.
    for (QCheckBox *box : applyToAllButtons())
        box->setChecked(false);
}

// Fills the form for the current selection. With one video chosen its stored values are shown;
// with rows 0 and 2 of three selected, the text fields stay empty behind the MultipleSelection
// placeholder, and a later apply writes only the texts that were typed in.
void KLYouTubePublishUIController::loadCustomSharingFields()
{
    validateEnabledStateOfCustomSharingFields();
    resetFields();
    const QList<int> selected = mVideoCollectionView->selectionIndexes();
    const bool one = selected.size() == 1 || mPublishItems.size() == 1;
    const QString multiple = publishingString(QStringLiteral("MultipleSelection"));
    mTitleField->setPlaceholderText(selected.size() > 1 ? multiple : videoPanelText("Type video title here"));
    mDescriptionField->setPlaceholderText(selected.size() > 1 ? multiple : videoPanelText("Write about your video"));
    mTagField->setPlaceholderText(selected.size() > 1 ? multiple : videoPanelText("Add tags"));
    if (one && !mPublishItems.isEmpty()) {
        // The fallback to row 0 is for a lone video that isn't selected.
        const QVariantMap item = mPublishItems.value(selected.isEmpty() ? 0 : selected.first()).toMap();
        const QSignalBlocker quietDescription(mDescriptionField);
        mTitleField->setText(item.value(kPublishImageTitle).toString());
        mDescriptionField->setPlainText(item.value(kPublishImageDescription).toString());
        mTagField->setText(item.value(kPublishImageTag).toStringList().join(QStringLiteral(", ")));
        // A stored value without a button leaves the choice as it was. An item with no value at
        // all reads as 0, the id of Private.
        if (QAbstractButton *privacy = mVisibleTo->button(item.value(kAccountPrivacy).toInt()))
            privacy->setChecked(true);
    }
    // The boxes show only when one of several videos is selected. Hidden boxes are unticked, since
    // resetFields ran above, so targets() then goes by the selection.
    hideApplyToAllButtons(!(selected.size() == 1 && mPublishItems.size() > 1));
}

void KLYouTubePublishUIController::hideApplyToAllButtons(bool hide)
{
    for (QCheckBox *box : applyToAllButtons())
        box->setVisible(!hide);
}

void KLYouTubePublishUIController::enterEditBeginMode()
{
    // While an edit is open its values are only in the form, and sharing now would send the items
    // without them.
    mShareButton->setEnabled(false);
    mApplyDetailsButton->show();
    mCancelApplyDetailsButton->show();
    mDetailsAppliedMsgLabel->hide();
}

void KLYouTubePublishUIController::enterEditEndMode()
{
    mShareButton->setEnabled(true);
    mApplyDetailsButton->hide();
    mCancelApplyDetailsButton->hide();
    mDetailsAppliedMsgLabel->show();
}

void KLYouTubePublishUIController::updateSelectedItemsMessageLabel()
{
    const auto anyBoxOn = [this] {
        const QList<QCheckBox *> boxes = applyToAllButtons();
        return std::any_of(boxes.begin(), boxes.end(), [](const QCheckBox *box) { return box->isChecked(); });
    };
    // With a box ticked, the details no longer go to the selected videos alone, so a text that
    // says so is taken away. With fewer than two videos there is nothing to tell apart.
    if (mPublishItems.size() < 2 || anyBoxOn()) {
        mSelectedItemsMessageLabel->hide();
        return;
    }
    const int count = selectedCount();
    if (count == 0)
        mSelectedItemsMessageLabel->setText(videoPanelText("Select the video to edit the information"));
    else if (count == 1)
        mSelectedItemsMessageLabel->setText(videoPanelText("These details are applied to selected video"));
    else
        mSelectedItemsMessageLabel->setText(platform::formatString(videoPanelText("These details are applied to %lu selected videos"), { count }));
    mSelectedItemsMessageLabel->show();
}

void KLYouTubePublishUIController::didSelectionChange()
{
    // isHidden() asks for the container's own flag. isVisible() would also be false while the
    // panel around it isn't on screen.
    const bool open = !mInfoContainerView->isHidden();
    const int count = selectedCount();
    if (!open) {
        // With the form closed, a selection opens it, and expandCustomShareUI loads the fields
        // itself. Losing the selection needs no action.
        if (count > 0) {
            mAddDetailsButton->setChecked(true);
            expandCustomShareUI();
        }
        return;
    }
    // The form keeps showing a lone video whether it is selected or not, so text being typed
    // survives a click beside the cell.
    if (mPublishItems.size() < 2)
        return;
    if (count == 0) {
        mAddDetailsButton->setChecked(false);
        collapseCustomShareUI();
        return;
    }
    // The fields are refilled for the new selection, so text typed for the earlier one and not
    // applied is dropped.
    enterEditBeginMode();
    loadCustomSharingFields();
    updateSelectedItemsMessageLabel();
}

// The rows that one field of the form is written to. With three videos and row 1 selected this is
// row 1, or rows 0, 1 and 2 when the field's box is ticked.
QList<int> KLYouTubePublishUIController::targets(const QCheckBox *applyToAll) const
{
    if (applyToAll->isChecked()) {
        QList<int> every;
        for (int index = 0; index < mPublishItems.size(); ++index)
            every.append(index);
        return every;
    }
    QList<int> selected = mVideoCollectionView->selectionIndexes();
    // The only video is the one the form shows.
    if (selected.isEmpty() && mPublishItems.size() == 1)
        selected.append(0);
    return selected;
}

std::optional<QString> KLYouTubePublishUIController::writableText(const QString &value) const
{
    // An empty field means "leave as it is", so applying to several videos doesn't wipe texts that
    // differ between them. It also means that emptying a field keeps the stored text. The
    // placeholder wording is refused as a value too.
    if (value.isEmpty() || value == publishingString(QStringLiteral("MultipleSelection")))
        return std::nullopt;
    return value;
}

void KLYouTubePublishUIController::store(const QList<int> &rows, const QString &key, const QVariant &value, bool reloadCells)
{
    for (int row : rows) {
        if (row < 0 || row >= mPublishItems.size())
            continue;
        // toMap() gives a copy, so the changed map has to be put back into the list.
        QVariantMap item = mPublishItems[row].toMap();
        item.insert(key, value);
        mPublishItems[row] = item;
        // The strip's model holds its own copy of the item, which stays as it was unless the cell
        // is reloaded.
        if (reloadCells)
            mVideoCollectionView->reloadItem(row, item);
    }
}

// Writes the form into mPublishItems, each field to its own targets. With row 1 of three selected
// and only the title's box ticked, the title goes to all three videos and the rest to row 1.
void KLYouTubePublishUIController::applyEditedChanges()
{
    if (const auto title = writableText(mTitleField->text()))
        store(targets(mTitleApplyToAllButton), kPublishImageTitle, *title, true);
    if (const auto description = writableText(mDescriptionField->toPlainText()))
        store(targets(mDescriptionApplyToAllButton), kPublishImageDescription, *description, false);
    if (writableText(mTagField->text()))
        store(targets(mTagApplyToAllButton), kPublishImageTag, tokensOf(mTagField->text()), true);
    const int category = mCategoryListPopUp->currentIndex();
    if (mActiveAccount && category >= 0) {
        // What is stored is the account's own kCategoryName value, not the popup's text. An index
        // beyond the account's list gives an invalid value, which is not stored.
        const QVariant chosen = mActiveAccount->getCategories().value(category).toMap().value(kCategoryName);
        if (chosen.isValid())
            store(targets(mCategoryApplyToAllButton), kCategoryName, chosen, false);
    }
    // Unlike the texts, this is written on every apply, so several selected videos all take the
    // choice shown. With no button checked, checkedId() is -1 and the videos become public.
    store(targets(mVisibleApplyToAllButton), kAccountPrivacy, mVisibleTo->checkedId() == kPrivateVideo ? kPrivateVideo : kPublicVideo, false);
    enterEditEndMode();
    // Hidden so that it doesn't stand next to the message enterEditEndMode has just shown.
    mSelectedItemsMessageLabel->hide();
}

void KLYouTubePublishUIController::shareButtonClicked()
{
    // Connectivity is checked first, so didClickShare is called only when the internet is
    // reachable.
    if (QFReachability::sharedReachability().isInternetReachable()) {
        if (mDelegate)
            mDelegate->didClickShare();
        return;
    }
    // No request has failed at this point; the error is made here so that KLErrorUtility can
    // supply the message and title for it.
    const platform::Error offline = platform::Error::make(kNetworkErrorDomain, kNoNetworkErrorCode, QStringLiteral("NetworkConnectionError"));
    const KLErrorUtility::Texts texts = KLErrorUtility::youTubeTexts(offline, kUploadRequestType);
    if (mDelegate)
        mDelegate->displayErrorMessage(texts.message, texts.title);
}

void KLYouTubePublishUIController::close()
{
    // Only tells the delegate; the panel neither hides nor deletes its view here.
    if (mDelegate)
        mDelegate->didClose();
}
