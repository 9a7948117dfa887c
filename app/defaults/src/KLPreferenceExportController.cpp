/*
 * Builds the export pane and ties its controls to the user defaults. Each menu writes its choice
 * to the defaults as soon as the user makes it, and the stored choices are read back into the
 * menus once, at construction. The save folder takes a longer path: the folder dialog hands its
 * result to setSaveLocation, which checks and stores it, and the path label is then filled from
 * the defaults, not from the dialog. updateExportUI refreshes what can change outside the pane,
 * namely the installed mail clients and the state of the save folder.
 */
#include "app/defaults/KLPreferenceExportController.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLExportApplicationList.h"
#include "app/publishing/KLMailClients.h"
#include "platform/system/InstalledApplications.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/utilities/NSFileManagerServices.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString kSendToLocation = QStringLiteral("SendToLocation");
const QString kMailClient = QStringLiteral("MailClient");

// The format menus: key and title key.
const QList<std::pair<QString, QString>> &formatMenus()
{
    // The first string of a pair is both the defaults key and the object name of the menu, by
    // which formatMenu finds it again, so the keys must stay unique.
    static const QList<std::pair<QString, QString>> menus = {
        { QStringLiteral("DefaultDragOutFormat"), QStringLiteral("DragOutFormat") },
        { QStringLiteral("DefaultClipboardExportFormat"), QStringLiteral("ClipboardFormat") },
        { QStringLiteral("DefaultMailingFormat"), QStringLiteral("MailFormat") },
        { QStringLiteral("FileFormatForSaveToLocation"), QStringLiteral("SaveToLocationFormat") },
    };
    return menus;
}

QComboBox *newFormatMenu()
{
    auto *menu = new QComboBox;
    const QStringList titles = { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("tiff"),
                                 QStringLiteral("pdf"), QStringLiteral("gif"), QStringLiteral("bmp") };
    // The item data is the number stored in the defaults: png is 0, jpg is 1 and so on up to bmp
    // at 5, with the program's own format at 6 below. Reordering the titles would change the
    // meaning of settings already stored.
    for (int code = 0; code < titles.size(); ++code)
        menu->addItem(titles[code], code);
    menu->addItem(KLAppInfo::appName().toUpper(), 6);
    return menu;
}

void selectTag(QComboBox *menu, qint64 tag)
{
    // A stored number that no item carries gives -1, and the menu keeps its current entry, which
    // on a newly filled menu is the first one.
    const int index = menu->findData(int(tag));
    if (index >= 0)
        menu->setCurrentIndex(index);
}

} // namespace

KLPreferenceExportController::KLPreferenceExportController(QObject *parent)
    : QObject(parent)
{
    // The view comes first, because the two calls after it fill widgets that buildView creates.
    buildView();
    initializeExportSettings();
    addPathItemsToPathControl();
}

KLPreferenceExportController::~KLPreferenceExportController()
{
    // The view is created without a parent, so the controller deletes it itself; deleting a null
    // pointer does nothing.
    delete mExportView.data();
}

void KLPreferenceExportController::buildView()
{
    mExportView = new QWidget;
    mExportView->setObjectName(QStringLiteral("Export Settings"));
    auto *layout = new QVBoxLayout(mExportView);
    layout->setContentsMargins(24, 16, 24, 16);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const auto &[key, titleKey] : formatMenus()) {
        QComboBox *menu = newFormatMenu();
        menu->setObjectName(key);
        grid->addWidget(preferenceLabel(localizedPreferenceString(titleKey)), row, 0);
        grid->addWidget(menu, row++, 1, Qt::AlignLeft);
        // activated is sent for the user's choice only, so the selection made by
        // initializeExportSettings is not written back to the defaults. The lambda keeps its own
        // copy of the key.
        connect(menu, &QComboBox::activated, this, [menu, key = key] {
            KLUserDefaults::setInteger(menu->currentData().toInt(), key);
            KLUserDefaults::synchronize();
        });
    }
    mDefaultMailingClient = new QComboBox;
    // Tag 0 is the desktop's mail program and takes its title from the string table; the named
    // clients follow from 1. Index and tag are therefore equal, which verifyExistenceOfMailClients
    // relies on.
    mDefaultMailingClient->addItem(localizedPreferenceString(QStringLiteral("DesktopMailProgram")), 0);
    for (int tag = 1; tag < KLMailClients::names().size(); ++tag)
        mDefaultMailingClient->addItem(KLMailClients::name(tag), tag);
    connect(mDefaultMailingClient, &QComboBox::activated, this, [this] {
        KLUserDefaults::setInteger(mDefaultMailingClient->currentData().toInt(), kMailClient);
        KLUserDefaults::synchronize();
    });
    grid->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("MailProgram"))), row, 0);
    grid->addWidget(mDefaultMailingClient, row++, 1, Qt::AlignLeft);
    grid->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("SaveToLocation"))), row, 0);
    auto *location = new QHBoxLayout;
    mPathControl = preferenceLabel(QString(), 11);
    mPathControl->setWordWrap(false);
    auto *other = new QPushButton(localizedPreferenceString(QStringLiteral("Other")));
    connect(other, &QPushButton::clicked, this, &KLPreferenceExportController::chooseOtherLocation);
    location->addWidget(mPathControl, 1);
    location->addWidget(other);
    // The folder row spans columns 1 and 2. Column 2 takes all the stretch, so the path label can
    // grow with the window while the menus keep their natural width at the left.
    grid->addLayout(location, row, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(preferenceSectionTitle(localizedPreferenceString(QStringLiteral("SendToApplications"))));
    mApplicationList = new KLExportApplicationList(this);
    layout->addWidget(mApplicationList->view(), 1);
}

QComboBox *KLPreferenceExportController::formatMenu(const QString &key) const
{
    // Finds the menu by the object name that buildView gave it; a key outside formatMenus gives
    // null.
    return mExportView->findChild<QComboBox *>(key);
}

void KLPreferenceExportController::initializeExportSettings()
{
    for (const auto &[key, titleKey] : formatMenus())
        selectTag(formatMenu(key), KLUserDefaults::integerForKey(key));
    selectTag(mDefaultMailingClient, KLUserDefaults::integerForKey(kMailClient));
}

void KLPreferenceExportController::updateExportUI()
{
    verifyExistenceOfMailClients();
    addPathItemsToPathControl();
}

void KLPreferenceExportController::verifyExistenceOfMailClients()
{
    // A QComboBox uses a QStandardItemModel unless it is given another model, so the cast holds
    // here and single items can be disabled.
    auto *model = qobject_cast<QStandardItemModel *>(mDefaultMailingClient->model());
    // The list of applications is fetched once and used for every client. Disabling an item does
    // not change the current choice, so a chosen client that has been removed stays selected but
    // greyed.
    const QList<platform::InstalledApplication> installed = platform::InstalledApplications::applications();
    for (int tag = 0; tag < KLMailClients::names().size(); ++tag)
        model->item(tag)->setEnabled(KLMailClients::installedClient(tag, installed).has_value());
}

void KLPreferenceExportController::chooseOtherLocation()
{
    auto *panel = new QFileDialog(mPreferenceWindow, QString(), KLUserDefaults::stringForKey(kSendToLocation));
    // open() returns at once and nobody keeps the pointer, so the dialog has to delete itself when
    // it closes.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, localizedPreferenceString(QStringLiteral("Choose")));
    panel->setWindowModality(Qt::WindowModal);
    // Sent only when the user accepts a folder. After a cancel or a refused folder, both the
    // stored path and the label stay as they were.
    connect(panel, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (setSaveLocation(path))
            addPathItemsToPathControl();
    });
    panel->open();
}

bool KLPreferenceExportController::setSaveLocation(const QString &path)
{
    const QFileInfo folder(path);
    // The path must be an existing folder and also pass isAuthenticLibraryPath. If either test
    // fails, the user gets an alert and the defaults are not touched.
    if (!folder.isDir() || !NSFileManagerServices::isAuthenticLibraryPath(path)) {
        KLAlertPresenter::show(
            preferenceAlert(localizedPreferenceString(QStringLiteral("SELECTED_SAVE_LOCATION_TITLE")),
                            localizedPreferenceString(QStringLiteral("Selected_Save_Files_Location_Msg"))));
        return false;
    }
    KLUserDefaults::setObject(path, kSendToLocation);
    KLUserDefaults::synchronize();
    return true;
}

void KLPreferenceExportController::addPathItemsToPathControl()
{
    const QString path = KLUserDefaults::stringForKey(kSendToLocation);
    // The label shows only the last part of the path, so "/data/Pictures" reads "Pictures"; the
    // tooltip holds the whole path.
    mPathControl->setText(QFileInfo(path).fileName());
    mPathControl->setToolTip(path);
    // A folder that no longer exists is shown greyed, but its path stays stored, so it is enabled
    // again at the next refresh once the folder is back.
    mPathControl->setEnabled(QFileInfo(path).isDir());
}
