/*
 * Shows and edits the applications that pictures and videos can be sent to. Three lists stand
 * behind one table: image applications, video applications, and the mixed ones that are in both
 * others as well. A mixed application appears once, among the image rows, so the video list keeps
 * its mixed entries at the end, out of the table's reach. Additions that touch the video list run
 * prepareVideoList again, and edits end in reloadTable, which rebuilds the rows from the lists.
 */
#include "app/defaults/KLExportApplicationList.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceStrings.h"
#include "app/publishing/KLSendToAppList.h"
#include "platform/system/InstalledApplications.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/values/KLValue.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The formats an image application may be sent, by code.
const QList<std::pair<QString, qint64>> &imageFormats()
{
    // The number travels as the combo item's data and is what the list is given, so the order of
    // these pairs can change, but a new code would change what stored entries mean.
    static const QList<std::pair<QString, qint64>> formats = {
        { QStringLiteral("png"), 0 },
        { QStringLiteral("jpg"), 1 },
        { QStringLiteral("tiff"), 2 },
        { QStringLiteral("pdf"), 3 },
        { QStringLiteral("gif"), 4 },
        { QStringLiteral("bmp"), 5 },
    };
    return formats;
}

qsizetype indexOfName(const KLSendToAppList &list, const QString &name)
{
    for (qsizetype index = 0; index < list.count(); ++index) {
        if (list.applicationAtIndex(index) == name)
            return index;
    }
    // Not found is count(), one past the end, so a caller that is not sure of the name must
    // compare before use.
    return list.count();
}

} // namespace

KLExportApplicationList::KLExportApplicationList(QObject *parent)
    : QObject(parent), mActiveApplication(KLImageSendToAppList::sendToAppList()), mActiveVideoApplication(KLVideoSendToAppList::sendToAppList()), mMixedApplication(KLMixedSendToList::sendToAppList())
{
    prepareVideoList();
    buildView();
    reloadTable();
}

KLExportApplicationList::~KLExportApplicationList()
{
    delete mView.data();
}

void KLExportApplicationList::buildView()
{
    mView = new QWidget;
    auto *layout = new QVBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    mApplicationListTableView = new QTableWidget(0, 2);
    mApplicationListTableView->setAccessibleName(localizedPreferenceString(QStringLiteral("Export_Applications")));
    mApplicationListTableView->setHorizontalHeaderLabels(
        { localizedPreferenceString(QStringLiteral("Name")), localizedPreferenceString(QStringLiteral("File Format")) });
    mApplicationListTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    mApplicationListTableView->verticalHeader()->hide();
    mApplicationListTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    mApplicationListTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    mApplicationListTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mApplicationListTableView->setMinimumHeight(120);
    QPalette colours = mApplicationListTableView->palette();
    colours.setColor(QPalette::Base, QColor(37, 37, 37));
    colours.setColor(QPalette::Text, KLValue::preferenceTextColor());
    mApplicationListTableView->setPalette(colours);
    layout->addWidget(mApplicationListTableView);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("+"));
    mRemoveApplicationBttn = new QPushButton(QStringLiteral("\u2212"));
    for (QPushButton *button : { add, mRemoveApplicationBttn })
        button->setFixedWidth(32);
    add->setAccessibleName(localizedPreferenceString(QStringLiteral("Add_Application")));
    mRemoveApplicationBttn->setAccessibleName(localizedPreferenceString(QStringLiteral("Remove_Application")));
    // The window is looked up at the click, since the view has no parent yet while it is being
    // built.
    connect(add, &QPushButton::clicked, this, [this] { addApplication(mView->window()); });
    connect(mRemoveApplicationBttn, &QPushButton::clicked, this, &KLExportApplicationList::removeApplication);
    buttons->addWidget(add);
    buttons->addWidget(mRemoveApplicationBttn);
    buttons->addStretch();
    layout->addLayout(buttons);
}

qsizetype KLExportApplicationList::imageCount() const
{
    return mActiveApplication->count();
}

qsizetype KLExportApplicationList::videoRowCount() const
{
    // With five video applications, two of them mixed, three rows are shown. This holds only while
    // every mixed application is in the video list too.
    return mActiveVideoApplication->count() - mMixedApplication->count();
}

// Each mixed entry is taken out and the whole mixed list put back at the end: videos A, M, B with
// M mixed become A, B, M. The reference edits the list in place, and a second run changes nothing.
void KLExportApplicationList::prepareVideoList()
{
    // Video-only applications first, then those that open both: the table shows the first part only.
    QVariantList &videos = mActiveVideoApplication->appList();
    for (const QVariant &mixed : mMixedApplication->appList()) {
        const qsizetype index = indexOfName(*mActiveVideoApplication, mixed.toMap().value(kApplicationName).toString());
        if (index < videos.size())
            videos.removeAt(index);
    }
    videos.append(mMixedApplication->appList());
}

// Row numbers double as list indexes: with four image applications rows 0 to 3 are image indexes,
// and row 5 is video index 1. The selection is noted before the rebuild and restored by number,
// not by name.
void KLExportApplicationList::reloadTable()
{
    QTableWidget *table = mApplicationListTableView;
    const int selected = table->currentRow();
    table->setRowCount(int(imageCount() + videoRowCount()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool image = row < imageCount();
        const QString name = image ? mActiveApplication->applicationAtIndex(row)
                                   : mActiveVideoApplication->applicationAtIndex(row - imageCount());
        table->setItem(row, 0, new QTableWidgetItem(name));
        if (!image) {
            // After an image application is removed the rows move up, so this one may still hold a
            // format box.
            table->removeCellWidget(row, 1);
            table->setItem(row, 1, new QTableWidgetItem(localizedPreferenceString(QStringLiteral("Original Format"))));
            continue;
        }
        auto *formats = new QComboBox;
        for (const auto &[title, code] : imageFormats())
            formats->addItem(title, code);
        formats->addItem(KLAppInfo::appName().toUpper(), 6);
        formats->setCurrentIndex(formats->findData(mActiveApplication->fileFormatForApplicationAtIndex(row)));
        // activated answers only to the user, so setCurrentIndex above does not write a format.
        // imageFormatForSelectedApplication works on the current row, which need not be this one,
        // hence selectRow first.
        connect(formats, &QComboBox::activated, this, [this, table, formats, row] {
            table->selectRow(row);
            imageFormatForSelectedApplication(formats->currentData().toLongLong());
        });
        table->setCellWidget(row, 1, formats);
    }
    if (selected >= 0 && selected < table->rowCount())
        table->selectRow(selected);
    mRemoveApplicationBttn->setEnabled(table->rowCount() > 0);
}

QStringList KLExportApplicationList::applicationsToOffer()
{
    const QStringList supported = KLImageSendToAppList::imagesupportedFileTypes() + KLVideoSendToAppList::videosupportedFileTypes();
    QStringList names;
    for (const platform::InstalledApplication &application : platform::InstalledApplications::applications()) {
        const bool opens = std::any_of(application.mimeTypes.cbegin(), application.mimeTypes.cend(),
                                       [&](const QString &type) { return supported.contains(type); });
        // One shared type is enough to be offered. The program itself and repeated names are left
        // out; applications already in the lists are not, since addApplications reports those.
        if (opens && application.name != KLAppInfo::appName() && !names.contains(application.name))
            names.append(application.name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

void KLExportApplicationList::addApplication(QWidget *window)
{
    auto *panel = new QDialog(window);
    panel->setObjectName(QStringLiteral("AddApplicationPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(localizedPreferenceString(QStringLiteral("Choose a application")));
    panel->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(panel);
    auto *choices = new QListWidget;
    choices->setSelectionMode(QAbstractItemView::ExtendedSelection);
    choices->addItems(applicationsToOffer());
    layout->addWidget(choices);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(localizedPreferenceString(QStringLiteral("Choose")));
    buttons->button(QDialogButtonBox::Cancel)->setText(localizedPreferenceString(QStringLiteral("Cancel")));
    connect(buttons, &QDialogButtonBox::accepted, panel, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    layout->addWidget(buttons);
    // open returns at once, so the choice arrives here. The list belongs to the panel, whose
    // deletion on closing is deferred, so it can still be read.
    connect(panel, &QDialog::accepted, this, [this, choices] {
        QStringList names;
        for (int row = 0; row < choices->count(); ++row) {
            if (choices->item(row)->isSelected())
                names.append(choices->item(row)->text());
        }
        addApplications(names);
    });
    panel->open();
}

void KLExportApplicationList::addApplications(const QStringList &names)
{
    if (names.isEmpty())
        return;
    bool lastWasDuplicate = false;
    for (const QString &name : names) {
        // As the branches use it, 0 goes to the image list, 1 to the video list, and the last
        // branch to all three.
        const int kind = KLSendToAppList::appType(name);
        lastWasDuplicate = false;
        // For kind 2 the image list speaks for all three, since such a name is added to and
        // removed from them together.
        if ((kind == 0 || kind == 2) && mActiveApplication->isAppPresent(name)) {
            lastWasDuplicate = true;
            showDuplicateAlert(name, false);
        } else if (kind == 1 && mActiveVideoApplication->isAppPresent(name)) {
            lastWasDuplicate = true;
            showDuplicateAlert(name, true);
        } else if (kind == 1) {
            mActiveVideoApplication->addApplication(name);
            // The new name may stand behind the mixed ones, where the table would not show it.
            prepareVideoList();
        } else if (kind == 0) {
            mActiveApplication->addApplication(name);
        } else {
            mActiveApplication->addApplication(name);
            mActiveVideoApplication->addApplication(name);
            mMixedApplication->addApplication(name);
            // Runs after the mixed list has the name, so that it is moved to the hidden end and
            // the row count comes out right.
            prepareVideoList();
        }
    }
    reloadTable();
    int row = int(imageCount()) - 1;
    if (lastWasDuplicate) {
        const QString name = names.last();
        const QVariantList &images = mActiveApplication->appList();
        row = 0;
        // Searched from the end, so a repeated name gives its last row; a name not among the image
        // applications leaves row 0.
        for (int index = int(images.size()) - 1; index >= 0; --index) {
            if (images.at(index).toMap().value(kApplicationName) == name) {
                row = index;
                break;
            }
        }
    }
    if (row >= 0 && row < mApplicationListTableView->rowCount())
        mApplicationListTableView->selectRow(row);
    mApplicationListTableView->scrollToItem(mApplicationListTableView->item(row, 0));
}

void KLExportApplicationList::showDuplicateAlert(const QString &name, bool video)
{
    const QString message = video ? QStringLiteral("Send To Video App List App Exist Alert Message")
                                  : QStringLiteral("Send To App List App Exist Alert Message");
    KLAlertPresenter::show(
        preferenceAlert(localizedPreferenceString(QStringLiteral("Send To App List App Exist Alert Title")),
                        formattedPreferenceString(message, { name })));
}

void KLExportApplicationList::removeApplication()
{
    const int row = mApplicationListTableView->currentRow();
    if (row < 0 || row >= mApplicationListTableView->rowCount())
        return;
    if (row < imageCount()) {
        // The name is read before anything is removed, as it is the only link between the lists:
        // one application may have a different index in each.
        const QString name = mActiveApplication->applicationAtIndex(row);
        if (mMixedApplication->isAppPresent(name)) {
            mMixedApplication->removeApplicationAtIndex(indexOfName(*mMixedApplication, name));
            mActiveVideoApplication->removeApplicationAtIndex(indexOfName(*mActiveVideoApplication, name));
            mActiveApplication->removeApplicationAtIndex(row);
            prepareVideoList();
        } else {
            mActiveApplication->removeApplicationAtIndex(row);
        }
    } else {
        // The mixed entries lie behind the visible ones, so taking off the image count gives the
        // right index without a lookup by name.
        mActiveVideoApplication->removeApplicationAtIndex(row - imageCount());
    }
    mApplicationListTableView->clearSelection();
    // Clearing the current cell keeps reloadTable from restoring the removed row's number. The row
    // above is then selected: removing row 3 selects 2, removing row 0 selects none.
    mApplicationListTableView->setCurrentCell(-1, -1);
    reloadTable();
    if (row > 0)
        mApplicationListTableView->selectRow(row - 1);
}

void KLExportApplicationList::imageFormatForSelectedApplication(qint64 format)
{
    const int row = mApplicationListTableView->currentRow();
    if (row < 0 || row >= imageCount())
        return;
    mActiveApplication->setFileFormat(format, row);
    reloadTable();
}
