/*
 * Shows the items to publish in a one-column thumbnail table beside title, description and tag
 * fields, and keeps the edits in the item list. Text moves both ways around a change of selection.
 * The table's filter runs first and writes the fields to the rows being left, then the selection
 * signal reloads the fields for the new rows. With several rows selected, the fields hold a marker
 * text and a box beside each field decides whether it is written. Edits still in the fields reach
 * the publish through a copy made when the list is asked for.
 */
#include "app/publishing/KLCommonPublishUIController.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLCustomCellInPublish.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLPublishControllerDelegate.h"
#include "app/publishing/KLShareTableView.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 96;
constexpr int kTableWidth = 150;

} // namespace

KLCommonPublishUIController::KLCommonPublishUIController() = default;

KLCommonPublishUIController::~KLCommonPublishUIController()
{
    // The filter calls back into this object, so it must not stay on a table that outlives it.
    if (mPhotoListTableView)
        mPhotoListTableView->setSelectionFilter({});
}

QString KLCommonPublishUIController::multipleSelectionText()
{
    return publishingString(QStringLiteral("MultipleSelection"));
}

void KLCommonPublishUIController::setPublishItems(const QVariantList &items)
{
    // The list is replaced before the table is rebuilt, because changes of the selection during
    // the rebuild read the items from it. Without a table the items just wait for makeItemsView.
    mPublishItems = items;
    reloadTable();
}

QPushButton *KLCommonPublishUIController::makeLabel(const QString &key, QWidget *parent)
{
    auto *label = new QPushButton(publishingString(key), parent);
    label->setFlat(true);
    QFont font = label->font();
    font.setPointSize(11);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QWidget *KLCommonPublishUIController::makeItemsView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *layout = new QHBoxLayout(view);
    mPhotoListTableView = new KLShareTableView(view);
    mPhotoListTableView->setFixedWidth(kTableWidth);
    mPhotoListTableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    mPhotoListTableView->setItemDelegate(new KLCustomCellInPublish(mPhotoListTableView));
    // The filter sees the old and the proposed rows while the fields still show the old ones. The
    // signal connected below comes too late for saving, as it overwrites the fields.
    mPhotoListTableView->setSelectionFilter(
        [this](const QList<int> &current, const QList<int> &proposed) { return filterSelection(current, proposed); });
    QObject::connect(mPhotoListTableView->selectionModel(), &QItemSelectionModel::selectionChanged, mPhotoListTableView,
                     [this] { loadViews(); });
    layout->addWidget(mPhotoListTableView);

    auto *fields = new QGridLayout;
    mTitleField = new QLineEdit(view);
    mDescriptionField = new KLCustomPublishDescriptionView(view);
    mTagField = new QLineEdit(view);
    mTagField->setPlaceholderText(publishingString(QStringLiteral("Publish item tags placeholder")));
    mShouldSetNewName = new QCheckBox(view);
    mShouldSetNewDescription = new QCheckBox(view);
    mShouldSetNewTag = new QCheckBox(view);
    const std::tuple<const char *, QCheckBox *, QWidget *> rows[] = {
        { "Publish item title", mShouldSetNewName, mTitleField },
        { "Publish item description", mShouldSetNewDescription, mDescriptionField },
        { "Publish item tags", mShouldSetNewTag, mTagField },
    };
    int row = 0;
    for (const auto &[key, checkBox, field] : rows) {
        checkBox->setToolTip(publishingString(QStringLiteral("Publish item apply to selected")));
        // The boxes have a meaning only for several rows, so they stay hidden until
        // loadMultipleSelectionView shows them.
        checkBox->hide();
        QPushButton *label = makeLabel(QString::fromLatin1(key), view);
        if (field == mTitleField)
            mTitleLabel = label;
        else if (field == mDescriptionField)
            mDescriptionLabel = label;
        else
            mTagLabel = label;
        fields->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        fields->addWidget(checkBox, row, 1, Qt::AlignTop);
        fields->addWidget(field, row, 2);
        ++row;
    }
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields, 1);
    // Both the tag setting and the items may have been set before these widgets existed, so they
    // are applied again here.
    setTagsShown(mTagsShown);
    reloadTable();
    return view;
}

void KLCommonPublishUIController::setTagsShown(bool shown)
{
    mTagsShown = shown;
    for (QWidget *part : { mTagLabel.data(), static_cast<QWidget *>(mTagField.data()) }) {
        if (part)
            part->setVisible(shown);
    }
    // The box is only ever hidden here. Showing the tags again leaves it to the next multiple
    // selection to bring it back.
    if (!shown && mShouldSetNewTag)
        mShouldSetNewTag->hide();
}

void KLCommonPublishUIController::reloadTable()
{
    if (!mPhotoListTableView)
        return;
    // The rebuild runs without the filter. The fields still show text of the earlier list, and a
    // selection change caused by the new row count would write it to whichever items now have
    // those row numbers.
    const KLShareTableView::SelectionFilter filter = mPhotoListTableView->selectionFilter();
    mPhotoListTableView->setSelectionFilter({});
    mPhotoListTableView->setRowCount(int(mPublishItems.size()));
    for (int row = 0; row < mPublishItems.size(); ++row) {
        const QVariantMap item = mPublishItems[row].toMap();
        auto *cell = new QTableWidgetItem;
        cell->setData(Qt::DecorationRole, item.value(kPublishThumbnailImage));
        cell->setToolTip(item.value(kPublishImageTitle).toString());
        mPhotoListTableView->setItem(row, 0, cell);
    }
    mPhotoListTableView->setSelectionFilter(filter);
}

void KLCommonPublishUIController::updateCustomPublishUI()
{
    if (!mPhotoListTableView || mPublishItems.isEmpty())
        return;
    mPhotoListTableView->setFocus();
    // Selecting the row also fills the fields, through the selection signal and loadViews.
    mPhotoListTableView->selectRow(0);
}

void KLCommonPublishUIController::setCheckBoxState(bool checked)
{
    for (QCheckBox *box : { mShouldSetNewName.data(), mShouldSetNewDescription.data(), mShouldSetNewTag.data() }) {
        if (box)
            box->setChecked(checked);
    }
}

QList<int> KLCommonPublishUIController::filterSelection(const QList<int> &current, const QList<int> &proposed)
{
    // An empty proposal keeps the current rows, so a click beside the rows does not leave the
    // fields without an item.
    if (proposed.isEmpty())
        return current;
    if (proposed.size() > 1)
        return proposed;
    // From one row to another, all the fields go to the row being left. At the first selection
    // there is no such row and nothing is written.
    if (!mIsMultipleSelection) {
        writeFields(mPublishItems, current, false);
    } else {
        // Leaving a multiple selection writes only the ticked fields: to the rows that were
        // selected, or, with Control held, to the one row that remains. With rows 0 and 2 selected
        // and the title ticked, a plain click on 1 writes the title to 0 and 2.
        const bool toClicked = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
        writeFields(mPublishItems, toClicked ? proposed : current, true);
    }
    return proposed;
}

void KLCommonPublishUIController::writeFields(QVariantList &items, const QList<int> &rows, bool onlyChecked) const
{
    if (!onlyChecked || (mShouldSetNewName && mShouldSetNewName->isChecked()))
        store(items, rows, kPublishImageTitle, titleValue());
    if (!onlyChecked || (mShouldSetNewDescription && mShouldSetNewDescription->isChecked()))
        store(items, rows, kPublishImageDescription, descriptionValue());
    if (mTagsShown && (!onlyChecked || (mShouldSetNewTag && mShouldSetNewTag->isChecked())))
        store(items, rows, kPublishImageTag, tagValue());
}

void KLCommonPublishUIController::setNewNameForImage(const QList<int> &rows)
{
    // Writes whatever the box says, but the marker text still writes nothing.
    store(mPublishItems, rows, kPublishImageTitle, titleValue());
}

void KLCommonPublishUIController::setNewDescriptionForImage(const QList<int> &rows)
{
    store(mPublishItems, rows, kPublishImageDescription, descriptionValue());
}

void KLCommonPublishUIController::setNewTagForImage(const QList<int> &rows)
{
    store(mPublishItems, rows, kPublishImageTag, tagValue());
}

std::optional<QVariant> KLCommonPublishUIController::titleValue() const
{
    // The marker text means the field was not edited, which differs from an empty field: that is a
    // value and clears the title.
    if (!mTitleField || mTitleField->text() == multipleSelectionText())
        return std::nullopt;
    return mTitleField->text();
}

std::optional<QVariant> KLCommonPublishUIController::descriptionValue() const
{
    if (!mDescriptionField || mDescriptionField->toPlainText() == multipleSelectionText())
        return std::nullopt;
    return mDescriptionField->toPlainText();
}

std::optional<QVariant> KLCommonPublishUIController::tagValue() const
{
    if (!mTagField || mTagField->text() == multipleSelectionText())
        return std::nullopt;
    // Blank tokens are dropped and the others trimmed: "sea, sun, , sky" gives sea, sun and sky.
    // An empty field gives an empty list, which clears the tags.
    QStringList tokens;
    for (const QString &token : mTagField->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!token.trimmed().isEmpty())
            tokens.append(token.trimmed());
    }
    return tokens;
}

void KLCommonPublishUIController::store(QVariantList &items, const QList<int> &rows, const QString &key,
                                        const std::optional<QVariant> &value)
{
    if (!value)
        return;
    for (int row : rows) {
        if (row < 0 || row >= items.size())
            continue;
        // The map taken out of the variant is a copy, so it has to be put back for the change to
        // count.
        QVariantMap item = items[row].toMap();
        item.insert(key, *value);
        items[row] = item;
    }
}

void KLCommonPublishUIController::loadViews()
{
    const qsizetype selected = mPhotoListTableView ? mPhotoListTableView->selectedRowList().size() : 0;
    if (selected == 1) {
        mIsMultipleSelection = false;
        loadSingleItemInfoView();
    } else if (selected > 1 && !mIsMultipleSelection) {
        mIsMultipleSelection = true;
        loadMultipleSelectionView();
    }
}

void KLCommonPublishUIController::loadSingleItemInfoView()
{
    // Without a selected row this falls back to row 0, and with no items the fields become blank.
    const QVariantMap item = mPublishItems.value(mPhotoListTableView->selectedRowList().value(0)).toMap();
    mTitleField->setText(item.value(kPublishImageTitle).toString());
    mDescriptionField->setPlainText(item.value(kPublishImageDescription).toString());
    // The comma joining matches the splitting in tagValue, so tags that were not edited are read
    // back as a list.
    mTagField->setText(item.value(kPublishImageTag).toStringList().join(QStringLiteral(", ")));
    for (QCheckBox *box : { mShouldSetNewName.data(), mShouldSetNewDescription.data(), mShouldSetNewTag.data() })
        box->hide();
}

void KLCommonPublishUIController::loadMultipleSelectionView()
{
    mTitleField->setText(multipleSelectionText());
    mDescriptionField->setPlainText(multipleSelectionText());
    mTagField->setText(multipleSelectionText());
    // Old ticks must not carry over, or the next change of selection would write fields meant for
    // other rows.
    setCheckBoxState(false);
    for (QCheckBox *box : { mShouldSetNewName.data(), mShouldSetNewDescription.data(), mShouldSetNewTag.data() })
        box->setVisible(mTagsShown || box != mShouldSetNewTag);
}

QVariantList KLCommonPublishUIController::getPublishImageList() const
{
    // The pending edits go into a copy, so asking for the list changes neither the stored items
    // nor the fields.
    QVariantList items = mPublishItems;
    if (mPhotoListTableView)
        writeFields(items, mPhotoListTableView->selectedRowList(), mIsMultipleSelection);
    return items;
}

void KLCommonPublishUIController::failedWithError(const platform::Error &error, const QString &siteId)
{
    KLErrorUtility::Texts texts;
    // The error is always worded as a failed fetch of categories.
    KLErrorUtility::setErrorMessage(texts, error, siteId, kFetchCategoriesRequestType);
    if (mDelegate)
        mDelegate->displayErrorMessage(texts.message, texts.title);
}
