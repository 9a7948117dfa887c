/*
 * Builds the preferences window and moves between its seven panes, remembering the last one in the
 * user defaults. Top bar clicks, keyboard shortcuts and the stored identifier all lead to
 * switchToSelectedTab(), which swaps the view, refreshes the pane and fits the window. The
 * Shortcut Keys pane can hold back a switch or a close while its hot keys conflict. Closing passes
 * through the event filter, which asks first and then saves; notifications hide the window and
 * bring it back.
 */
#include "app/defaults/KLPreferenceController.h"

#include "KLPreferenceStrings.h"
#include "app/defaults/KLAudioDeviceRemoval.h"
#include "app/defaults/KLCapturingPreferences.h"
#include "app/defaults/KLGeneralPreferences.h"
#include "app/defaults/KLPreferenceDataPrivacyController.h"
#include "app/defaults/KLPreferenceExportController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLPreferenceTopBar.h"
#include "app/defaults/KLRecordPreferences.h"
#include "app/defaults/KLShortCutKeyFieldEditor.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "app/defaults/KLShortCutPreferences.h"
#include "app/defaults/KLSitePrefCommonController.h"
#include "platform/system/ScreenFacts.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct Pane
{
    int tag;
    QString identifier;
    QString labelKey;
    QString image;
};

// The order of this list gives the order of the top bar, of stepping with Ctrl+Tab and of the
// Alt+number keys. Tags are matched again in paneView() and switchToSelectedTab(), so a new tag
// needs a place there too; identifiers are what the defaults store.
const QList<Pane> &panes()
{
    static const QList<Pane> all = {
        { 1, kGeneralToolbarItem, QStringLiteral("General_Pref_Label"), QStringLiteral("Preferences_TopBar_General") },
        { 2, kCapturingToolbarItem, QStringLiteral("Capture_Pref_Label"), QStringLiteral("Preferences_TopBar_Capturing") },
        { 3, kRecordToolbarItem, QStringLiteral("Record_Pref_Label"), QStringLiteral("Preferences_TopBar_Record") },
        { 4, kExportToolbarItem, QStringLiteral("Export_Pref_Label"), QStringLiteral("Preferences_TopBar_Export") },
        { 5, kSharingToolbarItem, QStringLiteral("Share_Pref_Label"), QStringLiteral("Preferences_TopBar_Sharing") },
        { 6, kShortCutToolbarItem, QStringLiteral("ShortcutKeys_Pref_Label"), QStringLiteral("Preferences_TopBar_ShortcutKeys") },
        { 7, kSecurityToolbarItem, QStringLiteral("Security_Pref_Label"), QStringLiteral("Preferences_TopBar_Security") },
    };
    return all;
}

std::optional<Pane> paneWithTag(int tag)
{
    for (const Pane &pane : panes()) {
        if (pane.tag == tag)
            return pane;
    }
    return std::nullopt;
}

// The pane stored under the identifier; a value that names no pane opens the Shortcut Keys pane.
int tagForIdentifier(const QString &identifier)
{
    for (const Pane &pane : panes()) {
        if (pane.identifier == identifier)
            return pane.tag;
    }
    return 6;
}

} // namespace

KLPreferenceController::KLPreferenceController()
    : mRemoval(std::make_unique<KLAudioDeviceRemoval>())
{
    // Made before the window, because the Shortcut Keys pane built in buildWindow() takes a
    // reference to it.
    mFieldEditor = new KLShortCutKeyFieldEditor(this);
    buildWindow();
    // The observers come after buildWindow() since their handlers use the window and the field
    // editor.
    auto &center = platform::NotificationCenter::defaultCenter();
    for (const QString &name : { kKLShortCutKeyFieldEditorBeginEditing, kKLShortCutKeyFieldEditorEndEditing })
        mObservers.push_back(center.addObserver(name, [this](const platform::Notification &) { updateHotkeyEditingMode(); }));
    mObservers.push_back(center.addObserver(kPreferenceWindowDidHideNotification,
                                            [this](const platform::Notification &) { hideWindow(); }));
    mObservers.push_back(center.addObserver(kMainWindowDidUnHideNotificationForPreference,
                                            [this](const platform::Notification &) { unHideWindow(); }));
    doInitialSettings();
}

KLPreferenceController::~KLPreferenceController()
{
    // The handlers capture this, so they are dropped before other members are destroyed.
    mObservers.clear();
}

void KLPreferenceController::buildWindow()
{
    mWindow = std::make_unique<QWidget>();
    mWindow->setObjectName(QStringLiteral("Preferences"));
    mWindow->setAttribute(Qt::WA_StyledBackground);
    mWindow->setAutoFillBackground(true);
    QPalette colours = mWindow->palette();
    colours.setColor(QPalette::Window, KLValue::preferenceContentViewBackgroundColor());
    colours.setColor(QPalette::WindowText, KLValue::preferenceTextColor());
    mWindow->setPalette(colours);
    // Lets eventFilter() see the window's Show and Close events.
    mWindow->installEventFilter(this);
    // Escape and Ctrl+W close the window, as they close a desktop's dialogs;
    // a hot key being recorded takes them first.
    for (const QKeySequence &keys : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W) })
        connect(new QShortcut(keys, mWindow.get()), &QShortcut::activated, this, [this] { closePreferenceWindow(); });
    auto *layout = new QVBoxLayout(mWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mTopBar = new KLPreferenceTopBar(mWindow.get());
    for (const Pane &pane : panes())
        mTopBar->addPaneButton(pane.tag, localizedPreferenceString(pane.labelKey), pane.image);
    connect(mTopBar, &KLPreferenceTopBar::paneButtonClicked, this, &KLPreferenceController::switchToSelectedTab);
    addPaneKeys();
    layout->addWidget(mTopBar);
    auto *content = new QWidget(mWindow.get());
    mActiveContentView = new QStackedLayout(content);
    layout->addWidget(content, 1);

    mGeneral = new KLGeneralPreferences(*mRemoval, this);
    mCapturing = new KLCapturingPreferences(this);
    mRecord = new KLRecordPreferences(this);
    mShortCut = new KLShortCutPreferences(*mFieldEditor, this);
    // These four panes exist from the start; Export, Sharing and Security are made when first
    // asked for.
    for (QWidget *view : { mGeneral->view(), mCapturing->view(), mRecord->view(), mShortCut->view() })
        keepWithWindow(view);
}

void KLPreferenceController::addPaneKeys()
{
    const auto onKeys = [this](const QList<QKeySequence> &keys, const std::function<void()> &run) {
        for (const QKeySequence &key : keys)
            connect(new QShortcut(key, mWindow.get()), &QShortcut::activated, this, run);
    };
    onKeys({ QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown) }, [this] { switchPaneBy(1); });
    // Qt commonly reports Shift+Tab as Key_Backtab, so both forms are bound.
    onKeys({ QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             QKeySequence(Qt::CTRL | Qt::Key_PageUp) },
           [this] { switchPaneBy(-1); });
    for (qsizetype place = 0; place < panes().size(); ++place) {
        const int tag = panes().at(place).tag;
        // Place 0 gets Alt+1 and place 6 gets Alt+7. The tag is captured by value, as the loop's
        // variable is gone when the key is pressed.
        onKeys({ QKeySequence(Qt::ALT | (Qt::Key_1 + int(place))) }, [this, tag] { switchToSelectedTab(tag); });
    }
}

void KLPreferenceController::switchPaneBy(int step)
{
    const QList<Pane> &row = panes();
    const auto current = std::find_if(row.cbegin(), row.cend(), [this](const Pane &pane) { return pane.tag == mTopBar->selectedTag(); });
    // A selected tag that names no pane counts as the first place.
    const qsizetype place = current == row.cend() ? 0 : current - row.cbegin();
    // Wraps at both ends. From place 0 a step of -1 gives (0 - 1 + 7) % 7 = 6, the Security pane;
    // without adding the size, C++ would yield the index -1.
    switchToSelectedTab(row.at((place + step + row.size()) % row.size()).tag);
}

void KLPreferenceController::keepWithWindow(QWidget *view)
{
    // Owned by the window until the pane is first shown, then by the content area.
    view->setParent(mWindow.get());
    view->hide();
}

void KLPreferenceController::doInitialSettings()
{
    // The panes are filled from their settings and adapted to the screen before the last one used
    // is opened, so the first fit measures prepared contents.
    updateUI();
    const bool highResolution = platform::ScreenFacts::isMainScreenRetina();
    mCapturing->adaptToScreen(highResolution);
    mCapturing->adaptToGrabber(platform::ScreenGrabber::shared().capabilities());
    mRecord->adaptToScreen(highResolution);
    QString last = KLUserDefaults::stringForKey(kLastSelectedView);
    switchToSelectedTab(tagForIdentifier(last));
}

void KLPreferenceController::updateUI()
{
    mGeneral->initializeGeneralPreferenceSettings();
    mCapturing->initializeCapturingPreferenceSettings();
    mRecord->initializeRecordPreferenceSettings(mVideoRecordingConfig);
    mShortCut->initializeShortCutPreferenceSettings(false);
}

KLPreferenceExportController &KLPreferenceController::preferenceExportController()
{
    // Made on first use and kept. Later code uses the plain pointer, which is set once this
    // accessor has run.
    if (!mPreferenceExportController) {
        mPreferenceExportController = new KLPreferenceExportController(this);
        mPreferenceExportController->setPreferenceWindow(mWindow.get());
        keepWithWindow(mPreferenceExportController->exportView());
    }
    return *mPreferenceExportController;
}

KLPreferenceShareController &KLPreferenceController::preferenceShareController()
{
    if (!mPreferenceShareController) {
        mPreferenceShareController = new KLPreferenceShareController(this);
        keepWithWindow(mPreferenceShareController->sharingView());
    }
    return *mPreferenceShareController;
}

KLPreferenceDataPrivacyController &KLPreferenceController::dataPrivacyController()
{
    if (!mDataPrivacyController) {
        mDataPrivacyController = new KLPreferenceDataPrivacyController(this);
        keepWithWindow(mDataPrivacyController->contentView());
    }
    return *mDataPrivacyController;
}

// Asking for tag 4, 5 or 7 creates that pane's controller if needed. Tag 7 falls under default;
// switchToSelectedTab() has already turned away unknown tags.
QWidget *KLPreferenceController::paneView(int tag)
{
    switch (tag) {
    case 1: return mGeneral->view();
    case 2: return mCapturing->view();
    case 3: return mRecord->view();
    case 4: return preferenceExportController().exportView();
    case 5: return preferenceShareController().sharingView();
    case 6: return mShortCut->view();
    default: return dataPrivacyController().contentView();
    }
}

// Null until the first pane has been shown.
QWidget *KLPreferenceController::activeView() const
{
    return mActiveContentView->currentWidget();
}

void KLPreferenceController::switchToSelectedTab(int tag)
{
    const auto pane = paneWithTag(tag);
    if (!pane)
        return;
    // Read before the new identifier overwrites it below.
    const QString leaving = KLUserDefaults::stringForKey(kLastSelectedView);
    // Both checks matter: at startup the stored identifier can already name Shortcut Keys while no
    // view is shown, and there is then nothing to leave.
    if (leaving == kShortCutToolbarItem && activeView() == mShortCut->view()) {
        KLShortCutKeyTableViewController &table = mShortCut->table();
        table.refreshView();
        // A conflict cancels the switch before the stored identifier, the view, the title or the
        // selected tag has changed. The flag is cleared, so that it does not linger after this
        // attempt.
        if (table.isConflictingHotkeys()) {
            table.setIsConflictingHotkeys(false);
            return;
        }
    }
    KLUserDefaults::setObject(pane->identifier, kLastSelectedView);
    // This call also makes sure that the controllers used through plain pointers below exist.
    QWidget *view = paneView(tag);
    // Choosing the pane already shown still refreshes it, but skips the swap and the resizing.
    const bool switched = view != activeView();
    if (switched)
        showPane(view);
    if (tag == 1)
        mGeneral->updateGeneralPreferenceDynamicDimension();
    else if (tag == 4)
        mPreferenceExportController->updateExportUI();
    else if (tag == 5) {
        // Back on the Sharing pane: a sign-in left running there is given up.
        if (KLSitePrefCommonController *site = mPreferenceShareController->activePane(); site && switched)
            site->resetAuthenticationAndProgressButton();
        mPreferenceShareController->updateSharingUI();
    } else if (tag == 7)
        mDataPrivacyController->loadHomePage();
    else if (tag == 6) {
        // The stored override state is applied first, then the table is refreshed.
        mShortCut->applyStoredOverrideState();
        mShortCut->table().refreshView();
    }
    mWindow->setWindowTitle(localizedPreferenceString(pane->labelKey));
    mTopBar->setSelectedTag(tag);
    // Comes after the pane's refresh, which may change the size it wants.
    if (switched)
        fitWindowToPane();
}

// The content area holds the pane shown and no other, so that the window is
// as high as that pane and its top bar; its top edge stays where it is.
void KLPreferenceController::showPane(QWidget *view)
{
    if (QWidget *shown = activeView()) {
        // A stacked layout's size hint takes in the largest of its pages, so the old pane has to
        // leave the layout. It remains a child of the content area and must be hidden separately.
        mActiveContentView->removeWidget(shown);
        shown->hide();
    }
    mActiveContentView->addWidget(view);
    mActiveContentView->setCurrentWidget(view);
}

void KLPreferenceController::fitWindowToPane()
{
    // Brings pending layout changes into effect, so that the size hint read next belongs to the
    // pane now shown.
    mWindow->layout()->activate();
    mWindow->resize(mWindow->sizeHint());
}

void KLPreferenceController::centreOn(const QWidget *mainWindow)
{
    // Without a visible main window the primary screen and its centre are used.
    const bool overWindow = mainWindow && mainWindow->isVisible();
    const QScreen *screen = overWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The frame's size includes the title bar and borders, so these also stay on the screen.
    QRect frame(QPoint(), mWindow->frameGeometry().size());
    frame.moveCenter(overWindow ? mainWindow->frameGeometry().center() : room.center());
    // Keeps the frame within the available area. With a room from 0 to 1919 and a frame 600 wide,
    // the left edge may go up to 1919 - 600 + 1 = 1320. A frame 2000 wide would give -80; std::max
    // raises that to 0, since std::clamp needs an upper bound no lower than the lower one, and the
    // left edge stays in view.
    frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
    mWindow->move(frame.topLeft());
}

void KLPreferenceController::setLastSelectedTabStateInPreference()
{
    if (KLUserDefaults::stringForKey(kLastSelectedView) == kShortCutToolbarItem)
        mShortCut->applyStoredOverrideState();
}

void KLPreferenceController::setPreferenceWindowIsVisible(bool visible)
{
    // The box is set back to the stored value whether the window is coming or going; the check
    // covers a pane without such a box.
    if (QCheckBox *magnifier = mCapturing->checkBox(QStringLiteral("MagnifierEnabledState")))
        magnifier->setChecked(KLUserDefaults::boolForKey(QStringLiteral("MagnifierEnabledState")));
    mIsVisible = visible;
}

void KLPreferenceController::hideWindow()
{
    // Has to be noted before hide(), after which isVisible() would be false and unHideWindow()
    // would do nothing.
    mIsVisible = mWindow->isVisible();
    mWindow->hide();
    // A sheet does not wait behind the capture: it ends, as a cancel would.
    for (QDialog *sheet : mWindow->findChildren<QDialog *>()) {
        // Dialogs that are hidden, or not modal to their window, are left alone.
        if (sheet->isVisible() && sheet->windowModality() == Qt::WindowModal)
            sheet->reject();
    }
}

void KLPreferenceController::unHideWindow()
{
    // A window that was not showing when the capture began stays hidden, and closing it clears
    // this flag too.
    if (!mIsVisible)
        return;
    mWindow->show();
    mWindow->raise();
}

bool KLPreferenceController::closePreferenceWindow()
{
    // Passes through the Close branch of eventFilter(); the result is false when the close was
    // refused there.
    return mWindow->close();
}

bool KLPreferenceController::eventFilter(QObject *watched, QEvent *event)
{
    // The pane's texts take their final size when the window first shows.
    if (watched == mWindow.get() && event->type() == QEvent::Show)
        fitWindowToPane();
    if (watched == mWindow.get() && event->type() == QEvent::Close) {
        // Once closing has begun, the question is not asked again. A refusal needs both steps:
        // ignore() tells Qt to keep the window open, and returning true stops the event here.
        if (!mIsClosing && !windowShouldClose()) {
            event->ignore();
            return true;
        }
        windowWillClose();
    }
    // The window still handles its Show event and an accepted Close itself.
    return false;
}

bool KLPreferenceController::windowShouldClose()
{
    // Decided by the stored identifier: with another pane open, nothing holds the window back.
    if (KLUserDefaults::stringForKey(kLastSelectedView) != kShortCutToolbarItem)
        return true;
    // Taken before the table is refreshed, so it tells whether a hot key was being edited when the
    // close was asked for.
    const bool editing = mFieldEditor->isEditingInProgress();
    KLShortCutKeyTableViewController &table = mShortCut->table();
    table.refreshView();
    if (table.isConflictingHotkeys()) {
        table.setIsConflictingHotkeys(false);
        // A conflict keeps the window open just while a hot key is being edited; otherwise the
        // close goes ahead. The flag is cleared in both cases.
        return !editing;
    }
    return true;
}

void KLPreferenceController::windowWillClose()
{
    // Set first, so that a further Close event during the steps below skips windowShouldClose().
    mIsClosing = true;
    // Losing the focus makes a line edit finish its editing, so this has to come before the saving
    // below.
    if (QWidget *focused = mWindow->focusWidget())
        focused->clearFocus();
    setPreferenceWindowIsVisible(false);
    // Tests the pointer instead of calling the accessor, which would build the Sharing pane just
    // to save it.
    if (mPreferenceShareController)
        mPreferenceShareController->saveChanges();
    mShortCut->saveNewChangesOfShortcutPreferences();
    // Called last, when the panes have been told to save; the handler is optional.
    if (mCloseHandler)
        mCloseHandler(true);
}

void KLPreferenceController::updateHotkeyEditingMode()
{
    // Begin and end notifications both arrive here, and the state is read from the field editor
    // instead of the notification. Without a registered link there is nobody to tell.
    if (const auto link = KLHelperHotKeyLink::registered())
        link->setHotkeyEditingMode(mFieldEditor->isEditingInProgress());
}

void KLPreferenceController::acceptHotKeyForEvent(const std::optional<platform::Event> &event)
{
    mFieldEditor->acceptHotKeyForEvent(event);
}

bool KLPreferenceController::isEditingInProgress() const
{
    return mFieldEditor->isEditingInProgress();
}

void KLPreferenceController::setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI)
{
    mShortCut->setOverrideSystemDefaultState(state, updateOnlyUI);
}

void KLPreferenceController::showShortcutPreference()
{
    // A window already visible is neither raised nor activated; it just changes its pane.
    if (!mWindow->isVisible()) {
        mWindow->show();
        mWindow->activateWindow();
        mWindow->raise();
    }
    switchToShortCutView();
}
