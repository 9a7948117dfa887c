/*
 * Builds the General preferences page and keeps its controls in step with the stored user
 * defaults. The constructor only makes the widgets; initializeGeneralPreferenceSettings must run
 * to show the stored values. After that, clicks write straight to the defaults, and some also tell
 * the helper, the login items or notification observers. The library location takes another path,
 * where a folder is checked before setPathString stores and shows it. Panels and library windows
 * answer through callbacks, so their results arrive after the method that opened them has
 * returned.
 */
#include "app/defaults/KLGeneralPreferences.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLAudioDeviceRemoval.h"
#include "app/defaults/KLChooseLibraryAction.h"
#include "app/defaults/KLCreateLibraryAction.h"
#include "app/defaults/KLLoginItemClient.h"
#include "app/ui/KLErrorHandler.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLHelperStatusMenuLink.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLPhonePairingSetting.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/utilities/NSFileManagerServices.h"
#include "shared/values/KLValue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These strings are the names under which settings are stored. Changing a single character, a
// space or version suffix included, would make existing values read as never set.
const QString kShowKelvanoIn = QStringLiteral("ShowKelvanoIn");
const QString kRunHelperAfterKelvanoQuit = QStringLiteral("RunHelperAfterKelvanoQuit");
const QString kRunHelperDaemonAfterKelvanoQuit = QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2");
const QString kHideDriverOnQuit = QStringLiteral("HideDriverOnQuit_v3");
const QString kPackageLocation = QStringLiteral("PackageLoaction ");
const QString kShowHideDriverSettingsOption = QStringLiteral("ShowHideDriverSettingsOption_v2");

// Gives 1 or 0, the form in which the defaults are stored and compared. Qt's own check state would
// give 2 for a ticked box.
int checkState(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

QString appFormat(const QString &key)
{
    return formattedPreferenceString(key, { KLAppInfo::appName() });
}

} // namespace

KLGeneralPreferences::KLGeneralPreferences(KLAudioDeviceRemoval &removal, QObject *parent)
    : QObject(parent), mRemoval(removal)
{
    buildView();
}

// The view is made without a parent, so it is deleted here, which takes its child widgets and the
// button group with it.
KLGeneralPreferences::~KLGeneralPreferences()
{
    delete mView.data();
}

// Lays out the page from top to bottom and connects the controls. It reads no stored settings, so
// the boxes start unticked.
void KLGeneralPreferences::buildView()
{
    mView = new QWidget;
    mView->setObjectName(QStringLiteral("General"));
    auto *layout = new QVBoxLayout(mView);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(6);

    layout->addWidget(preferenceSectionTitle(appFormat(QStringLiteral("KelvanoHelperText"))));
    mShowKelvanoInMenuBarCheckbox = preferenceCheckBox(appFormat(QStringLiteral("ShowAppInMenuBar")));
    mLaunchKelvanoLoginCheckBox = preferenceCheckBox(appFormat(QStringLiteral("ShowAppInLogin")));
    mRunAfterKelvano = preferenceCheckBox(appFormat(QStringLiteral("KeepAppinDock")));
    mRunDaemonAfterKelvano = preferenceCheckBox(appFormat(QStringLiteral("RunDaemonAfterKelvano")));
    mHideDriverOnQuit = preferenceCheckBox(appFormat(QStringLiteral("Hide Driver on %@ quit")));
    for (QCheckBox *box : { mShowKelvanoInMenuBarCheckbox, mLaunchKelvanoLoginCheckBox, mRunAfterKelvano,
                            mRunDaemonAfterKelvano, mHideDriverOnQuit })
        layout->addWidget(box);
    layout->addWidget(preferenceLabel(
        formattedPreferenceString(QStringLiteral("HelperDaemonDescription"), { KLAppInfo::helperAppNameWithoutExtension() }),
        11));
    // clicked is sent for the user's clicks and not for setChecked. Loading the stored values
    // therefore does not run these handlers, which would otherwise change login items or the menu
    // bar.
    connect(mShowKelvanoInMenuBarCheckbox, &QCheckBox::clicked, this, &KLGeneralPreferences::showKelvanoInMenuBarStausChanged);
    connect(mLaunchKelvanoLoginCheckBox, &QCheckBox::clicked, this, &KLGeneralPreferences::launchKelvanoOnLogin);
    connect(mRunAfterKelvano, &QCheckBox::clicked, this, &KLGeneralPreferences::runHelperAfterKelvanoQuit);
    connect(mRunDaemonAfterKelvano, &QCheckBox::clicked, this, &KLGeneralPreferences::runHelperDaemonAfterKelvanoQuit);
    connect(mHideDriverOnQuit, &QCheckBox::clicked, this, &KLGeneralPreferences::hideDriverOnKelvanoQuit);

    auto *sideBar = new QHBoxLayout;
    sideBar->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("SideBarPosition"))));
    mToolPositionRadioBttn = new QButtonGroup(mView);
    // The column is the stored side, as the main window reads it: 0 the left, 1 the right.
    for (const auto &[column, key] : { std::pair { 0, QStringLiteral("Left") }, std::pair { 1, QStringLiteral("Right") } }) {
        QRadioButton *button = preferenceRadioButton(localizedPreferenceString(key));
        // The column becomes the button's id. idClicked passes it to sideBarPositon, and
        // button(column) finds the button for a stored value.
        mToolPositionRadioBttn->addButton(button, column);
        sideBar->addWidget(button);
    }
    sideBar->addStretch(1);
    layout->addLayout(sideBar);
    connect(mToolPositionRadioBttn, &QButtonGroup::idClicked, this, &KLGeneralPreferences::sideBarPositon);

    mCheckForUpdateCheckBox = preferenceCheckBox(localizedPreferenceString(QStringLiteral("CheckForUpdates")));
    // The box is made even when updates are not supported and is merely hidden, so the code that
    // fills it needs no null check.
    mCheckForUpdateCheckBox->setVisible(KLValue::shouldSupportUpdateFeature());
    connect(mCheckForUpdateCheckBox, &QCheckBox::clicked, this, &KLGeneralPreferences::checkForUpdates);
    layout->addWidget(mCheckForUpdateCheckBox);
    mPhonePairingCheckBox = preferenceCheckBox(appFormat(QStringLiteral("AllowPhonePairing")));
    connect(mPhonePairingCheckBox, &QCheckBox::clicked, this, &KLGeneralPreferences::allowPhonePairing);
    layout->addWidget(mPhonePairingCheckBox);
    layout->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("PhonePairingNote")), 11));

    layout->addSpacing(8);
    layout->addWidget(preferenceSectionTitle(localizedPreferenceString(QStringLiteral("KelvanoLibLocationTitle"))));
    layout->addWidget(preferenceLabel(appFormat(QStringLiteral("AppLibraryLocation")), 11));
    auto *location = new QHBoxLayout;
    mDownloadLocationField = preferenceLabel(QString(), 12);
    // Keeps the path on one line; setPathString puts the full text in the tooltip too.
    mDownloadLocationField->setWordWrap(false);
    auto *change = new QPushButton(localizedPreferenceString(QStringLiteral("ChangeLocation")));
    auto *reset = new QPushButton(localizedPreferenceString(QStringLiteral("ResetLocation")));
    connect(change, &QPushButton::clicked, this, &KLGeneralPreferences::downloadLocation);
    connect(reset, &QPushButton::clicked, this, &KLGeneralPreferences::resetDownloadLocation);
    location->addWidget(mDownloadLocationField, 1);
    location->addWidget(change);
    location->addWidget(reset);
    layout->addLayout(location);
    layout->addWidget(preferenceLabel(appFormat(QStringLiteral("ChangeLibrary")), 11));
    auto *libraries = new QHBoxLayout;
    auto *create = new QPushButton(localizedPreferenceString(QStringLiteral("Create_New_Library")));
    auto *choose = new QPushButton(localizedPreferenceString(QStringLiteral("Choose_Existing_Library")));
    connect(create, &QPushButton::clicked, this, &KLGeneralPreferences::createNewLibrary);
    connect(choose, &QPushButton::clicked, this, &KLGeneralPreferences::chooseExistingLibrary);
    libraries->addWidget(create);
    libraries->addWidget(choose);
    libraries->addStretch(1);
    layout->addLayout(libraries);

    layout->addSpacing(8);
    auto *uninstall = new QPushButton(
        formattedPreferenceString(QStringLiteral("Uninstall Driver Button Text"), { KLAppInfo::audioDeviceName() }));
    connect(uninstall, &QPushButton::clicked, this, [this] { mRemoval.uninstallDriver(); });
    layout->addWidget(uninstall, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

// Gives null for a column that has no button, that is, anything but 0 and 1.
QRadioButton *KLGeneralPreferences::sideBarButton(int column) const
{
    return qobject_cast<QRadioButton *>(mToolPositionRadioBttn->button(column));
}

// Shows the stored settings. Can be called again whenever the page should match the defaults,
// since setting the boxes does not run their click handlers.
void KLGeneralPreferences::initializeGeneralPreferenceSettings()
{
    mShowKelvanoInMenuBarCheckbox->setChecked(KLUserDefaults::integerForKey(kShowKelvanoIn) == 1);
    mRunAfterKelvano->setChecked(KLUserDefaults::integerForKey(kRunHelperAfterKelvanoQuit) == 1);
    // This value and the next come through KLValue and not from the raw key, so the page shows the
    // same answer as other callers of those functions get.
    mRunDaemonAfterKelvano->setChecked(KLValue::shouldRunHelperDaemonOnQuit());
    mHideDriverOnQuit->setChecked(KLValue::shouldHideDriverOnQuit());
    // Hiding the driver on quit rules out the choice about the daemon, so that box is closed but
    // keeps its tick.
    mRunDaemonAfterKelvano->setEnabled(!KLValue::shouldHideDriverOnQuit());
    // A stored side other than 0 or 1 has no button, and the choice is then left as it is.
    if (QAbstractButton *button = mToolPositionRadioBttn->button(int(KLUserDefaults::integerForKey(kToolPosition))))
        button->setChecked(true);
    mCheckForUpdateCheckBox->setChecked(KLUserDefaults::integerForKey(kCheckForUpdates) == 1);
    mPhonePairingCheckBox->setChecked(KLUserDefaults::boolForKey(kPhonePairingEnabled));
    mLaunchKelvanoLoginCheckBox->setChecked(KLUserDefaults::integerForKey(kLaunchKelvanoLogin) == 1);
    const QString location = KLUserDefaults::stringForKey(kPackageLocation);
    if (location != mDownloadPath)
        mDownloadPath = location;
    // Besides showing the location, this stores it again through KLUserPreferences.
    setPathString(location);
    updateGeneralPreferenceDynamicDimension();
}

// The box for hiding the driver appears only when its own setting allows it; otherwise the row is
// left out of the page.
void KLGeneralPreferences::updateGeneralPreferenceDynamicDimension()
{
    mHideDriverOnQuit->setVisible(KLUserDefaults::boolForKey(kShowHideDriverSettingsOption));
}

// Stores the choice and then shows or removes the helper's menu. The setting is saved first, so it
// holds even when the helper is not told.
void KLGeneralPreferences::showKelvanoInMenuBarStausChanged()
{
    const int state = checkState(mShowKelvanoInMenuBarCheckbox);
    if (state == KLUserDefaults::integerForKey(kShowKelvanoIn))
        return;
    KLUserDefaults::setInteger(state, kShowKelvanoIn);
    KLUserDefaults::synchronize();
    // During a recording session the menu is left alone and only the setting changes. The status
    // is a set of flags, hence the test of a single bit.
    if (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::RecordingSession)
        return;
    // Without a registered service there is no helper to tell, and the stored setting is all that
    // changes.
    if (const auto link = KLAppServices::appServices().serviceForKey<KLHelperStatusMenuLink>(kCaptureProcessService))
        state ? link->activateStatusMenu() : link->removeStatusMenu();
}

// Adds or removes the login item only when the value really changes, so the same state is not
// registered twice in a row.
void KLGeneralPreferences::launchKelvanoOnLogin()
{
    const int state = checkState(mLaunchKelvanoLoginCheckBox);
    if (state == KLUserDefaults::integerForKey(kLaunchKelvanoLogin))
        return;
    KLUserDefaults::setInteger(state, kLaunchKelvanoLogin);
    KLUserDefaults::synchronize();
    state ? addToLoginItems() : removeFromLoginItems();
}

void KLGeneralPreferences::runHelperAfterKelvanoQuit()
{
    KLUserDefaults::setInteger(checkState(mRunAfterKelvano), kRunHelperAfterKelvanoQuit);
}

void KLGeneralPreferences::runHelperDaemonAfterKelvanoQuit()
{
    KLUserDefaults::setBool(mRunDaemonAfterKelvano->isChecked(), kRunHelperDaemonAfterKelvanoQuit);
}

// The value has to be stored before KLValue is asked, because the answer decides whether the
// daemon box is open.
void KLGeneralPreferences::hideDriverOnKelvanoQuit()
{
    KLUserDefaults::setBool(mHideDriverOnQuit->isChecked(), kHideDriverOnQuit);
    mRunDaemonAfterKelvano->setEnabled(!KLValue::shouldHideDriverOnQuit());
}

// Stores the new side at once but announces it later. A click on the side already stored does
// nothing.
void KLGeneralPreferences::sideBarPositon(int column)
{
    if (column == KLUserDefaults::integerForKey(kToolPosition))
        return;
    KLUserDefaults::setInteger(column, kToolPosition);
    KLUserDefaults::synchronize();
    // Coalesced by name: changes within one pass of the event loop tell the last column once.
    if (!mToolsPositionPending) {
        // While this is set, further changes only update the stored value. Going from 0 to 1 and
        // back to 0 in one pass sends a single notification, with 0.
        mToolsPositionPending = true;
        QTimer::singleShot(0, this, &KLGeneralPreferences::postToolsPosition);
    }
}

// Reads the side when it is sent and not when it was clicked, so observers get the last choice.
void KLGeneralPreferences::postToolsPosition()
{
    // Cleared before posting, so that a change made by an observer during the post schedules a
    // notification of its own.
    mToolsPositionPending = false;
    platform::NotificationCenter::defaultCenter().post(kToolsPositionChanged, this,
                                                       { { kToolsPositionKey, KLUserDefaults::integerForKey(kToolPosition) } });
}

// The value is saved before the notification goes out, so an observer that reads the defaults
// finds the new state there as well.
void KLGeneralPreferences::checkForUpdates()
{
    const int state = checkState(mCheckForUpdateCheckBox);
    if (state == KLUserDefaults::integerForKey(kCheckForUpdates))
        return;
    KLUserDefaults::setInteger(state, kCheckForUpdates);
    KLUserDefaults::synchronize();
    platform::NotificationCenter::defaultCenter().post(kAutomaticUpdateStatusChangedNotification, this,
                                                       { { kAutoUpdateStatusKey, qint64(state) } });
}

void KLGeneralPreferences::allowPhonePairing()
{
    KLUserDefaults::setBool(mPhonePairingCheckBox->isChecked(), kPhonePairingEnabled);
    KLUserDefaults::synchronize();
}

// Opens a folder chooser and returns at once. The choice arrives in openPanelDidEnd when the panel
// is finished.
void KLGeneralPreferences::downloadLocation()
{
    auto *panel = new QFileDialog(mView->window());
    // The panel deletes itself after closing, so no member has to hold it.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::finished, this, [this, panel](int result) {
        // The list can be empty, in which case value(0) gives an empty string and the result is
        // treated as not accepted.
        const QStringList chosen = panel->selectedFiles();
        openPanelDidEnd(chosen.value(0), result == QDialog::Accepted && !chosen.isEmpty());
    });
    panel->open();
}

// Takes the chosen folder only if it passes the library path check. A cancelled panel or a refused
// folder leaves the present location as it was.
void KLGeneralPreferences::openPanelDidEnd(const QString &path, bool accepted)
{
    if (!accepted)
        return;
    if (NSFileManagerServices::isAuthenticLibraryPath(path)) {
        if (path != mDownloadPath)
            mDownloadPath = path;
        setPathString(path);
    } else {
        // The message comes 200 ms later, after the panel's finished handler has returned. With
        // this object as context, the timer is dropped if the page is destroyed first.
        QTimer::singleShot(200, this, [] { KLUserPreferences::selectedLocationNotValidMsg(); });
    }
}

// Goes back to the Pictures folder in the user's home. If the check fails, the location stays and
// an error names the folder that was tested.
void KLGeneralPreferences::resetDownloadLocation()
{
    const QString pictures = QDir(platform::FileUtilities::userHomeDirectory()).filePath(QStringLiteral("Pictures"));
    // A folder that does not exist yet cannot be tested itself, so its parent is: without
    // /home/user/Pictures the check is made on /home/user. The location stored is still Pictures.
    const QString tested = QFileInfo::exists(pictures) ? pictures : QFileInfo(pictures).path();
    if (NSFileManagerServices::isAuthenticLibraryPath(tested)) {
        if (pictures != mDownloadPath)
            mDownloadPath = pictures;
        setPathString(pictures);
        return;
    }
    KLErrorHandler::indicateErrorConditionWithTitle(
        localizedPreferenceString(QStringLiteral("DEFAULT_SAVE_LOCATION_TITLE")),
        formattedPreferenceString(QStringLiteral("DEFAULT_SAVE_LOCATION_MSG"), { KLAppInfo::appName(), tested }),
        localizedPreferenceString(QStringLiteral("OK")), QString(), QString(), mView->window());
}

// The action is held in a member because its window stays open after this method returns. Starting
// again replaces the earlier action.
void KLGeneralPreferences::createNewLibrary()
{
    mIndex = 0;
    createLibraryAction = std::make_unique<KLCreateLibraryAction>();
    createLibraryAction->showCreateLibraryWindowForWindow(mView->window(), [this] {
        createLibraryCount();
        // The callback belongs to the action, so destroying the action here would destroy the
        // function that is still running. The reset waits for the next pass of the event loop.
        QTimer::singleShot(0, this, [this] { createLibraryAction.reset(); });
    });
}

void KLGeneralPreferences::createLibraryCount()
{
    KLAnalyticsSink::post(QStringLiteral("Pixmosa-Library Action"),
                          { { QStringLiteral("Create Library Action"), QStringLiteral("Create Library Count") } });
}

// Works as createNewLibrary does, with its own action and index 1, but its callback only releases
// the action.
void KLGeneralPreferences::chooseExistingLibrary()
{
    mIndex = 1;
    chooseLibraryAction = std::make_unique<KLChooseLibraryAction>();
    chooseLibraryAction->showChooseLibraryWindowForWindow(mView->window(), [this] {
        // Put off for the same reason as in createNewLibrary: the action must outlive its own
        // callback.
        QTimer::singleShot(0, this, [this] { chooseLibraryAction.reset(); });
    });
}

// Stores the path as given and shows it in a readable form. Callers check a newly chosen folder
// first, as no check is made here.
void KLGeneralPreferences::setPathString(const QString &path)
{
    KLUserPreferences::setPathString(path);
    const QString delimiter = localizedPreferenceString(QStringLiteral("Posix_File_Path_Delimeter"));
    QString shown;
    // Empty parts are skipped, so the leading slash adds no delimiter. If the delimiter were " >
    // ", /home/user/Pictures would read "home > user > Pictures".
    for (const QString &component : QFileInfo(path).path().split(QLatin1Char('/'), Qt::SkipEmptyParts))
        shown += component + delimiter;
    // The last part is added outside the loop so that no delimiter follows it.
    shown += QFileInfo(path).fileName();
    mDownloadLocationField->setText(shown);
    mDownloadLocationField->setToolTip(shown);
}
