/*
 * Builds the top bar in code and ties it together by strings: a control's identifier finds its
 * widget, title and arrow, and an action name links a button or menu entry to the handler declared
 * for it. Clicks run through those handlers to the capture, record, web and share services or to
 * the layout handler. In the other direction, status, countdown and camera changes come in as
 * notifications and end in new pictures, new menu texts or another validation. Validation reads
 * one KLTopBarState snapshot, then applies the KLTopBarValidation rules to every listed control.
 * The layout handler may be null throughout, so each use of it is guarded.
 */
#include "app/topbar/KLTopBarController.h"

#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLZoomResponder.h"
#include "app/topbar/KLTopBarItem.h"
#include "app/topbar/KLTopBarTitle.h"
#include "app/topbar/KLTopBarView.h"

#include "KLTopBarStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureSessionService.h"
#include "app/capture/KLRecordSessionService.h"
#include "app/menus/KLCommunityInvite.h"
#include "app/menus/KLMenuServices.h"
#include "app/menus/KLShareMenu.h"
#include "app/publishing/KLSendToAppList.h"
#include "app/webcapture/KLWebBrowserAction.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/appservices/KLShareService.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLDeviceCaptureKeys.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/ResponderChain.h"
#include "platform/ui/SystemColors.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

using V = KLTopBarValidation;
using platform::ActionItem;

// The least width of a control's slot, in pixels. Buttons and items are 20 narrower, 32, so a
// button with its 12 pixel arrow takes 44 and still fits.
constexpr int kSlotWidth = 52;
constexpr int kControlHeight = 30;
constexpr int kArrowWidth = 12;
// Put before an identifier to name its title label: "_Edit_" gives "title_Edit_", which is what
// title() searches for.
const QString kTitlePrefix = QStringLiteral("title");
const QString kDiscord = QStringLiteral("_Discord_");
// These two go to the main window's responder chain. The bar's own buttons carry "front:" and
// "back:", whose handlers pass these on, and validation asks the chain about the same names.
const QString kFrontLayerAction = QStringLiteral("frontLayer:");
const QString kBackLayerAction = QStringLiteral("backLayer:");
// Put after an identifier to name the pop-up arrow beside its button, so that setControlEnabled()
// can find the arrow and switch it together with the button.
const QString kArrowSuffix = QStringLiteral("Arrow");

// A missing sender counts as tag 0, which the full-screen menu handler reads as no delay.
qint64 senderTag(QObject *sender)
{
    return sender ? ActionItem::tag(sender) : 0;
}

// Without a layout handler the list is empty, the same as having no documents to send.
QList<qint32> sendToMediaTypes(const KLMainWindowLayoutHandler *layoutHandler)
{
    return layoutHandler ? KLMenuServices::mediaTypesOfDocuments(layoutHandler->sendToDocuments()) : QList<qint32>();
}

// The handler is dereferenced unchecked, so the capture session service has to exist before a
// capture action can run.
KLCaptureSessionService &captureService()
{
    return *KLCaptureSessionService::sessionHandler();
}

KLRecordSessionService &recordService()
{
    return *KLRecordSessionService::sessionHandler();
}

// The running publish's upload progress in percent, from the share commands.
double shareProgress()
{
    // With no share service registered the answer is 0, which is never beyond the bar's starting
    // value of 10, so the bar simply stays where it is.
    const auto share = KLShareService::registered();
    return share ? share->progress() : 0.0;
}

// Whether the responder of the main window's chain that performs the
// action would enable it now.
bool chainValidates(const QString &action, const QWidget *window)
{
    // An action that no responder in the chain performs counts as disabled; validation is asked
    // only once a target is known.
    if (!window || !platform::ResponderChain::targetForAction(action, window))
        return false;
    // The chain validates menu-like items, so a temporary action carrying the name stands in for
    // the button. It lives for this one call and is never shown.
    QAction probe;
    ActionItem::setAction(&probe, action);
    return platform::ResponderChain::validateItem(probe, window);
}

// Ties an area shape's capture id to its pictures: two for the area button, normal and pressed,
// and two for its menu entry, plain and selected.
struct ShapePictures
{
    qint64 tag;
    QString button, buttonPressed, item, itemSelected;
};

// The table is built on first use and shared from then on. A shape added to the area menu needs a
// row here too, or its entry gets no icon and the button keeps the previous shape's picture.
const QList<ShapePictures> &shapePictures()
{
    static const QList<ShapePictures> shapes {
        { KLTopBarController::kRectangleShape, QStringLiteral("RectangleNormal"), QStringLiteral("RectanglePressed"),
          QStringLiteral("Rectangle_Dropdown"), QStringLiteral("Rectangle_Dropdown_Selected") },
        { KLTopBarController::kEllipseShape, QStringLiteral("CircleNormal"), QStringLiteral("CirclePressed"),
          QStringLiteral("Circle_Dropdown"), QStringLiteral("Circle_Dropdown_Selected") },
        { KLTopBarController::kFreehandShape, QStringLiteral("FreehandNormal"), QStringLiteral("FreehandPressed"),
          QStringLiteral("Freehand_Dropdown"), QStringLiteral("Freehand_Dropdown_Selected") },
    };
    return shapes;
}

// Separators and entries without an action are passed over, so a tag match is a real command. The
// result is null when nothing matches, yet the highlighting code uses it unchecked: the tags it
// asks for must be ones buildMenus() created.
QAction *itemWithTag(const QMenu *menu, qint64 tag)
{
    for (QAction *item : menu->actions())
        if (!item->isSeparator() && ActionItem::tag(item) == tag && !ActionItem::action(item).isEmpty())
            return item;
    return nullptr;
}

} // namespace

KLTopBarController::KLTopBarController(KLMainWindowLayoutHandler *layoutHandler, platform::Clock &clock)
    : mLayoutHandler(layoutHandler), mProgress(clock, &shareProgress, [this] {
          // Runs whenever the progress changes its value or visibility. The indicator is created
          // later, in buildView(), so mProgress must not be started before that. The value is cut
          // to whole percents: 42.7 shows as 42.
          mPublishProgressIndicator->setValue(int(mProgress.value()));
          mPublishProgressIndicator->setVisible(mProgress.isVisible());
      })
{
    // The order matters: the menus must exist before buildView() hands them to the items, and the
    // controls must exist before tooltips and pictures are set on them.
    declareActions();
    buildMenus();
    buildView();
    assignTooltips();
    loadToolbarImages();
    // Gives the delayed entry its text, since buildMenus() creates it with an empty title.
    updatePropertiesForFullscreenCapturePopUpMenu();
    // The menu icons and the area button's picture are brought in line with the stored choices
    // here; afterwards the menu handlers keep them in step.
    highlightSelectionCaptureOptionsMenuItemWithTag(captureId(KLCaptureSessionService::selectionCaptureMode()));
    highlightFullscreenCaptureOptionsMenuItemWithTag(KLUserDefaults::boolForKey(kTimedCaptureKey) ? kDelayTag : kNoDelayTag);
    setImageForSelectionCaptureButton();
    if (!KLValue::shouldHandleDiscord() || !KLUserDefaults::showDiscordJoinButton())
        hideDiscordButton();
    addUINotificationObservers();
    // Remembers the cameras attached at the start, as the list that didChangeCameras() compares
    // the next one with.
    for (const KLCaptureDevice &camera : attachedCameras())
        mCameraIds.append(camera.identifier);
    watchCameras(&mCameraWatch, [this] { didChangeCameras(); });
    mCustomTopView->applyTitleSetting();
    // Comes last because it touches every control and title, and the switches get their state and
    // pictures through it.
    validateToolbar();
}

KLTopBarController::~KLTopBarController()
{
    // The observers go first: their callbacks use this object and its widgets, which are taken
    // apart below.
    mObservers.clear();
    // Once the main window has placed the view, the view has a parent that owns it. Deleted here
    // is a view that was never placed, and the controls and titles inside go with it.
    if (mCustomTopView && !mCustomTopView->parent())
        delete mCustomTopView;
    // The menus were created without a parent, so nobody else frees them. Their aboutToShow
    // handlers hold this controller's pointer, so they must not outlive it. The QPointers turn
    // null if a menu is already gone, and deleting null does nothing.
    for (QMenu *menu : { mFullScreenCapturePopUpMenu.data(), mSelectionCaptureOptionsMenu.data(),
                         mScreenRecordOptionsMenu.data(), mWebCaptureOptionsMenu.data(), mPublishOptionsMenu.data(),
                         mSendToOptionsMenu.data() })
        delete menu;
}

QWidget *KLTopBarController::topBarView()
{
    return mCustomTopView;
}

void KLTopBarController::setLayoutHandler(KLMainWindowLayoutHandler *layoutHandler)
{
    mLayoutHandler = layoutHandler;
    // The layout, the document, the zoom and the window's responders are all read through the
    // handler, so a new one can change what is enabled.
    validateToolbar();
}

// --- Building ------------------------------------------------------------------------------------

void KLTopBarController::declareActions()
{
    // The names must match, letter for letter, those given to setAction() in addButton() and
    // buildMenus(); the compiler cannot check the link.
    declareAction(QStringLiteral("fullscreenCapture:"), [this](QObject *) { fullscreenCapture(); });
    declareAction(QStringLiteral("menuCapture:"),
                  [](QObject *) { captureService().captureWithMode(KLCaptureKind::MenuCapture, QStringLiteral("MenuCapture TopBar")); });
    declareAction(QStringLiteral("objectCapture:"), [](QObject *) {
        captureService().captureWithMode(KLCaptureKind::Window, QStringLiteral("WindowCapture TopBar"));
    });
    declareAction(QStringLiteral("selectionCapture:"), [this](QObject *) { selectionCapture(); });
    declareAction(QStringLiteral("snapFromKelvanoBrowser:"), [this](QObject *) {
        KLWebBrowserAction::snapFromKelvanoBrowser(mCustomTopView ? mCustomTopView->window() : nullptr);
    });
    declareAction(QStringLiteral("captureURLFromActiveBrowser:"), [this](QObject *) {
        KLWebBrowserAction::captureURLFromActiveBrowser(mCustomTopView ? mCustomTopView->window() : nullptr);
    });
    declareAction(QStringLiteral("openActiveBrowserURLInKelvano:"), [this](QObject *) {
        KLWebBrowserAction::openActiveBrowserURLInKelvano(mCustomTopView ? mCustomTopView->window() : nullptr);
    });
    declareAction(QStringLiteral("didSelectFullScreencaptureMenuItem:"),
                  [this](QObject *sender) { didSelectFullScreencaptureMenuItem(sender); });
    declareAction(QStringLiteral("didSelectSelectionCaptureMenuItem:"),
                  [this](QObject *sender) { didSelectSelectionCaptureMenuItem(sender); });
    declareAction(QStringLiteral("didSelectCustomizeDelayMenuItem:"), [](QObject *) { KLPreferenceSession::openOnPane(2); });
    declareAction(QStringLiteral("openPreferenceExport:"), [](QObject *) { KLPreferenceSession::openOnPane(4); });
    // The entry's tag is the index of the application to send to. Without a send-to service, a
    // sender or a layout handler the click does nothing.
    declareAction(QStringLiteral("sendToApp:"), [this](QObject *sender) {
        if (const auto commands = KLSendToService::registered(); commands && sender && mLayoutHandler)
            commands->sendToApplicationAtIndex(mLayoutHandler->sendToDocuments(), ActionItem::tag(sender));
    });
    declareAction(QStringLiteral("screenRecord:"), [this](QObject *sender) { screenRecord(sender); });
    declareAction(QStringLiteral("stopRecording:"), [](QObject *) { recordService().endSession(); });
    declareAction(QStringLiteral("cancelRecording:"), [](QObject *) { recordService().cancelSession(); });
    // One action serves both directions: the session's state at the time of the click decides
    // whether it resumes or pauses.
    declareAction(QStringLiteral("pauseResumeRecording:"), [](QObject *) {
        KLRecordSessionService &service = recordService();
        if (service.isSessionPaused())
            service.resumeSession();
        else
            service.pauseSession();
    });
    // Reached in two ways. A menu entry is a QAction whose data is the camera's id, and that
    // becomes the chosen camera; the bar's button is no QAction, so the earlier choice stays. Both
    // then open the camera layout.
    declareAction(QStringLiteral("webCamCapture:"), [this](QObject *sender) {
        if (auto *item = qobject_cast<QAction *>(sender))
            KLUserDefaults::setObject(item->data(), kSelectedWebCamDeviceId);
        changeLayout(KLMainLayout::kCameraLayout);
    });
    declareAction(QStringLiteral("setOrganizerMode:"), [this](QObject *) { changeLayout(KLMainLayout::kOrganizerLayout); });
    // Both edit switches send this action. Which edit layout opens is left to
    // activateEditLayout(), which goes by the library's selection. willSwitchLayout() has to come
    // first so that the information panel can keep its state.
    declareAction(QStringLiteral("setEditMode:"), [this](QObject *) {
        if (!mLayoutHandler)
            return;
        mLayoutHandler->willSwitchLayout();
        mLayoutHandler->activateEditLayout();
    });
    // Each zoom action is paired with the responder method it calls. The responder is looked up at
    // the click and not kept, because it exists only while an image is being edited; at other
    // times the click does nothing.
    for (const auto &[action, zoom] : { std::pair { QStringLiteral("zoomIn:"), &KLZoomResponder::zoomIn },
                                        std::pair { QStringLiteral("zoomOut:"), &KLZoomResponder::zoomOut },
                                        std::pair { QStringLiteral("zoomActual:"), &KLZoomResponder::actualSize } })
        declareAction(action, [this, zoom = zoom](QObject *) {
            if (KLZoomResponder *responder = mLayoutHandler ? mLayoutHandler->zoomFirstResponder() : nullptr)
                (responder->*zoom)();
        });
    declareAction(QStringLiteral("front:"), [this](QObject *) { sendOrderAction(kFrontLayerAction); });
    declareAction(QStringLiteral("back:"), [this](QObject *) { sendOrderAction(kBackLayerAction); });
    declareAction(QStringLiteral("showInfoWindow:"), [this](QObject *sender) { showInfoWindow(sender); });
    declareAction(QStringLiteral("joinDiscord:"), [this](QObject *) {
        KLCommunityInvite::join(mLayoutHandler ? mLayoutHandler->mainWindow() : nullptr);
    });
    // The pop-up arrows beside the full-screen and area buttons open their menus below them.
    const auto popUp = [this](const QString &action, QPointer<QMenu> KLTopBarController::*menu) {
        // The menu is passed as a pointer to member, so it is read from the controller at the
        // click, not when the action is declared.
        declareAction(action, [this, menu](QObject *sender) {
            // The cast is unchecked: these two actions may be sent by a widget only, never by a
            // menu entry. The menu opens at the arrow's lower left corner, at (0, height) in its
            // own coordinates.
            auto *arrow = static_cast<QWidget *>(sender);
            (this->*menu)->popup(arrow->mapToGlobal(QPoint(0, arrow->height())));
        });
    };
    popUp(QStringLiteral("showFullScreenDelayMenu:"), &KLTopBarController::mFullScreenCapturePopUpMenu);
    popUp(QStringLiteral("showSelectionShapeMenu:"), &KLTopBarController::mSelectionCaptureOptionsMenu);
}

void KLTopBarController::buildMenus()
{
    // Adds an entry aimed at this controller, so that choosing it runs the handler declared under
    // the action's name. The tag is the handler's parameter: a delay choice or a shape id.
    const auto menuItem = [this](QMenu *menu, const QString &title, const QString &action, qint64 tag) {
        QAction *item = menu->addAction(title);
        ActionItem::setAction(item, action, this);
        ActionItem::setTag(item, tag);
        return item;
    };
    mFullScreenCapturePopUpMenu = new QMenu;
    menuItem(mFullScreenCapturePopUpMenu, localizedTopBarString(QStringLiteral("NoDelay")),
             QStringLiteral("didSelectFullScreencaptureMenuItem:"), kNoDelayTag);
    // The title stays empty here because it contains the countdown's length, which
    // updatePropertiesForFullscreenCapturePopUpMenu() fills in and renews when the setting
    // changes.
    menuItem(mFullScreenCapturePopUpMenu, QString(), QStringLiteral("didSelectFullScreencaptureMenuItem:"), kDelayTag);
    mFullScreenCapturePopUpMenu->addSeparator();
    menuItem(mFullScreenCapturePopUpMenu, localizedTopBarString(QStringLiteral("CustomizeDelay")),
             QStringLiteral("didSelectCustomizeDelayMenuItem:"), 2);

    mSelectionCaptureOptionsMenu = new QMenu;
    // The tags are the shapes' capture ids, the same numbers that shapePictures() is keyed by and
    // that the handler stores as the chosen shape.
    for (const auto &[tag, key] : { std::pair { kRectangleShape, QStringLiteral("Rectangle") },
                                    std::pair { kEllipseShape, QStringLiteral("Ellipse") },
                                    std::pair { kFreehandShape, QStringLiteral("Freehand") } })
        menuItem(mSelectionCaptureOptionsMenu, localizedTopBarString(key),
                 QStringLiteral("didSelectSelectionCaptureMenuItem:"), tag);

    mScreenRecordOptionsMenu = new QMenu;
    // Filled each time it opens, because its entries depend on whether a recording runs, whether
    // it is paused and which layout is shown.
    QObject::connect(mScreenRecordOptionsMenu, &QMenu::aboutToShow, [this] { cnstructScreenRecordMenu(); });

    mWebCaptureOptionsMenu = new QMenu;
    const QVariantList appName { KLAppInfo::appName() };
    menuItem(mWebCaptureOptionsMenu, formattedTopBarString(QStringLiteral("SnapFromBrowser"), appName),
             QStringLiteral("snapFromKelvanoBrowser:"), 0);
    menuItem(mWebCaptureOptionsMenu, localizedTopBarString(QStringLiteral("SnapActiveBrowser")),
             QStringLiteral("captureURLFromActiveBrowser:"), 0);
    menuItem(mWebCaptureOptionsMenu, formattedTopBarString(QStringLiteral("OpenURL"), appName),
             QStringLiteral("openActiveBrowserURLInKelvano:"), 0);

    mPublishOptionsMenu = new QMenu;
    mPublishOptionsMenu->setObjectName(QStringLiteral("ShareMenu"));
    // The share menu is also filled on opening. The documents are passed as a function, so they
    // can be asked for later than the filling; without a layout handler it gives an empty list.
    QObject::connect(mPublishOptionsMenu, &QMenu::aboutToShow, [this] {
        KLShareMenu::fillMenu(*mPublishOptionsMenu, 0, [this] { return mLayoutHandler ? mLayoutHandler->sendToDocuments() : QStringList(); });
    });
    mSendToOptionsMenu = new QMenu;
    // The entries depend on the media types of the documents to send at this moment, so the list
    // is made anew at each opening. They all carry "sendToApp:".
    QObject::connect(mSendToOptionsMenu, &QMenu::aboutToShow, [this] {
        KLMenuServices::getSendToMenuInMenu(*mSendToOptionsMenu, this, QStringLiteral("sendToApp:"), 0,
                                            KLMenuServices::sendToMediaType(sendToMediaTypes(mLayoutHandler)));
    });
    for (QMenu *menu : { mFullScreenCapturePopUpMenu.data(), mSelectionCaptureOptionsMenu.data(),
                         mScreenRecordOptionsMenu.data(), mWebCaptureOptionsMenu.data(), mPublishOptionsMenu.data(),
                         mSendToOptionsMenu.data() }) {
        // A QMenu does not show its entries' tooltips unless told to.
        menu->setToolTipsVisible(true);
        platform::MenuValidator::attach(menu);
    }
}

void KLTopBarController::buildView()
{
    // Two parallel rows, joined by nothing but order and width: each control added to the first
    // has a title added to the second. Whatever changes one row must change the other in the same
    // way, or the titles drift from their controls.
    auto *controls = new QWidget;
    auto *titles = new QWidget;
    // Set before any control is added, because title() searches the title row while the bar is
    // still being built.
    mToolBarView = controls;
    mToolBarTitleView = titles;
    controls->setObjectName(QStringLiteral("toolBarView"));
    titles->setObjectName(QStringLiteral("toolBarTitleView"));
    for (QWidget *row : { controls, titles }) {
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 0, 6, 0);
        layout->setSpacing(0);
    }
    titles->setFixedHeight(KLTopBarView::kTitleHeight);
    // Adds equal free space to both rows at the same place, which splits the bar into its left,
    // middle and right groups.
    const auto stretch = [controls, titles] {
        static_cast<QHBoxLayout *>(controls->layout())->addStretch(1);
        static_cast<QHBoxLayout *>(titles->layout())->addStretch(1);
    };

    // The switches are added without a picture; applySwitchLook() sets it according to the active
    // layout.
    addButton(controls, titles, V::kOrganizer, QString(), QStringLiteral("setOrganizerMode:"),
              QStringLiteral("Organizer_ToolBarItem"));
    addButton(controls, titles, V::kEdit, QString(), QStringLiteral("setEditMode:"),
              QStringLiteral("Edit_ToolBarItem"));
    addButton(controls, titles, V::kVideoEdit, QString(), QStringLiteral("setEditMode:"),
              QStringLiteral("Video_Edit_ToolBarItem"));
    // Starting pictures for the two edit switches, for as long as validation leaves their look
    // unchanged. setImageForEditView() replaces them when the tools palette shows or hides.
    setButtonImages(V::kEdit, QStringLiteral("Image_Edit_Normal"), QStringLiteral("Image_Edit_Normal_Pressed"));
    setButtonImages(V::kVideoEdit, QStringLiteral("Video_Edit_Normal"), QStringLiteral("Video_Edit_Normal_Pressed"));
    stretch();
    addButton(controls, titles, V::kFullScreen, QStringLiteral("FullScreen_Normal"), QStringLiteral("fullscreenCapture:"),
              QStringLiteral("FullScreen_ToolBarItem"));
    // No picture here, since it depends on the chosen shape; setImageForSelectionCaptureButton()
    // sets it at the end of construction.
    addButton(controls, titles, V::kSelection, QString(), QStringLiteral("selectionCapture:"),
              QStringLiteral("Selection_ToolBarItem"));
    addButton(controls, titles, V::kMenu, QStringLiteral("MenuCapture_Normal"), QStringLiteral("menuCapture:"),
              QStringLiteral("Menu_ToolBarItem"));
    addButton(controls, titles, V::kObject, QStringLiteral("Window_Normal"), QStringLiteral("objectCapture:"),
              QStringLiteral("Object_ToolBarItem"));
    mScreenRecordOptionsView = addItem(controls, titles, V::kRecord, mScreenRecordOptionsMenu,
                                       QStringLiteral("Record_ToolBarItem"));
    mWebCaptureOptionsMenuView = addItem(controls, titles, V::kWebCapture, mWebCaptureOptionsMenu,
                                         QStringLiteral("Web_ToolBarItem"));
    addButton(controls, titles, V::kWebCam, QStringLiteral("WebCam_Normal"), QStringLiteral("webCamCapture:"),
              QStringLiteral("WebCam_ToolBarItem"));
    stretch();
    addButton(controls, titles, V::kZoomOut, QStringLiteral("ZoomOut_Normal"), QStringLiteral("zoomOut:"),
              QStringLiteral("ZoomOut_ToolBarItem"));
    addButton(controls, titles, V::kZoomActual, QStringLiteral("ZoomActual_Normal"), QStringLiteral("zoomActual:"),
              QStringLiteral("ZoomActual_ToolBarItem"));
    addButton(controls, titles, V::kZoomIn, QStringLiteral("ZoomIn_Normal"), QStringLiteral("zoomIn:"),
              QStringLiteral("ZoomIn_ToolBarItem"));
    addButton(controls, titles, V::kFront, QStringLiteral("Front_Normal"), QStringLiteral("front:"),
              QStringLiteral("Front_ToolBarItem"));
    addButton(controls, titles, V::kBack, QStringLiteral("Back_Normal"), QStringLiteral("back:"),
              QStringLiteral("Back_ToolBarItem"));
    stretch();
    mPublishMenuView = addItem(controls, titles, V::kPublish, mPublishOptionsMenu, QStringLiteral("Share_ToolBarItem"));
    // Found by name, so this must follow the addItem() call that creates the label. It is kept
    // because the text changes while exporting.
    mShareToolBarTitle = title(V::kPublish);
    mPublishProgressIndicator = new QProgressBar;
    mPublishProgressIndicator->setRange(0, 100);
    mPublishProgressIndicator->setTextVisible(false);
    // 44 by 4 pixels, a little narrower than the smallest slot.
    mPublishProgressIndicator->setFixedSize(kSlotWidth - 8, 4);
    mPublishProgressIndicator->hide();
    // Goes into the publish item's own slot, under the item, so it appears there without moving
    // the neighbouring controls.
    mPublishMenuView->parentWidget()->layout()->addWidget(mPublishProgressIndicator);
    mSendToMenuView = addItem(controls, titles, V::kSendTo, mSendToOptionsMenu, QStringLiteral("SendTo_ToolBarItem"));
    addButton(controls, titles, V::kInfo, QStringLiteral("Info_Normal"), QStringLiteral("showInfoWindow:"),
              QStringLiteral("Info_ToolBarItem"));
    addButton(controls, titles, kDiscord, QStringLiteral("Discord_Normal"), QStringLiteral("joinDiscord:"),
              QStringLiteral("Discord"));
    // Minimise, full screen and close are the window manager's, on the window's frame.

    mCustomTopView = new KLTopBarView(titles, mLayoutHandler);
    mCustomTopView->setObjectName(QStringLiteral("topbar"));
    // Adding the rows to this layout makes them children of the view; until then nothing owns
    // them.
    auto *layout = new QVBoxLayout(mCustomTopView);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(controls);
    layout->addWidget(titles);
}

// Puts a control into a slot of its own in the upper row and its title into the lower row, and
// registers it under the identifier. control(), title() and validation can reach just what has
// passed through here.
QWidget *KLTopBarController::addControl(QWidget *row, QWidget *titles, const QString &identifier, QWidget *control,
                                        const QString &titleKey)
{
    // The identifier doubles as the object name, next to being the key in mControls.
    control->setObjectName(identifier);
    auto *slot = new QWidget;
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(control, 0, Qt::AlignHCenter);
    auto *label = new KLTopBarTitle(titleKey.isEmpty() ? QString() : localizedTopBarString(titleKey));
    label->setObjectName(kTitlePrefix + identifier);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(8);
    label->setFont(font);
    // A slot is as wide as its title needs, so that titles are whole at the
    // usual sizes; the title still cuts itself short should the font differ.
    const int width = std::max(kSlotWidth, label->fontMetrics().horizontalAdvance(label->text()) + 2 * KLTopBarTitle::kGap + 4);
    // Slot and title get the same width, which is what keeps them aligned. A text 40 pixels wide
    // needs 40 + 4 + 4 = 48 and gets the minimum, 52; one of 60 gets 68.
    slot->setFixedWidth(width);
    row->layout()->addWidget(slot);
    label->setFixedWidth(width);
    titles->layout()->addWidget(label);
    // Most controls show a picture only: the title below names them to a
    // screen reader too.
    control->setAccessibleName(label->text());
    mControls.insert(identifier, control);
    return control;
}

// Makes a picture button that sends the action to this controller. An image name ending in
// "_Normal" also yields the pressed picture: "Window_Normal" loses its last 7 characters and
// becomes "Window_Pressed". An empty name leaves the pictures to later code.
QWidget *KLTopBarController::addButton(QWidget *row, QWidget *titles, const QString &identifier, const QString &image,
                                       const QString &action, const QString &titleKey)
{
    auto *button = new platform::Button;
    button->setButtonType(platform::Button::Type::MomentaryChange);
    button->setImagePosition(platform::Button::ImagePosition::ImageOnly);
    button->setBordered(false);
    button->setAction(action);
    button->setTarget(this);
    button->setFixedSize(kSlotWidth - 20, kControlHeight);
    // Must come before the pictures and the arrow: setButtonImages() finds the button through
    // mControls, and the arrow code needs the slot that this call creates.
    addControl(row, titles, identifier, button, titleKey);
    // Validation gives the layout switches and the area button their pictures.
    if (image.endsWith(QStringLiteral("_Normal")))
        setButtonImages(identifier, image, image.chopped(7) + QStringLiteral("_Pressed"));
    // The full-screen and area buttons have a pop-up of their own beside them.
    struct Arrow
    {
        QString owner;
        QString action;
        QString nameKey;
    };
    // The buttons that have a menu beside them, each with the action that opens it and the name a
    // screen reader gives the arrow, which has no title of its own.
    const Arrow arrows[] = { { V::kFullScreen, QStringLiteral("showFullScreenDelayMenu:"), QStringLiteral("DelayMenuName") },
                             { V::kSelection, QStringLiteral("showSelectionShapeMenu:"), QStringLiteral("ShapeMenuName") } };
    for (const auto &[owner, arrowAction, nameKey] : arrows) {
        if (identifier != owner)
            continue;
        auto *arrow = new platform::Button;
        // For the area button this gives "_Selection_Arrow".
        arrow->setObjectName(identifier + kArrowSuffix);
        arrow->setAccessibleName(localizedTopBarString(nameKey));
        arrow->setButtonType(platform::Button::Type::MomentaryChange);
        arrow->setImagePosition(platform::Button::ImagePosition::ImageOnly);
        arrow->setBordered(false);
        arrow->setImage(KLInterfaceImages::imageNamed(QStringLiteral("Arrow_Normal")));
        arrow->setAlternateImage(KLInterfaceImages::imageNamed(QStringLiteral("Arrow_Pressed")));
        arrow->setAction(arrowAction);
        arrow->setTarget(this);
        arrow->setFixedSize(kArrowWidth, kControlHeight);
        auto *pair = new QWidget;
        auto *pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->setSpacing(0);
        // The pair takes the button's place in the slot. replaceWidget() hands back the old layout
        // item, which the caller must delete; the button itself survives and moves into the pair
        // below. From then on its parent is the pair, not the slot.
        delete button->parentWidget()->layout()->replaceWidget(button, pair);
        pairLayout->addWidget(button);
        pairLayout->addWidget(arrow);
    }
    return button;
}

// The item version of addButton(), for controls whose click opens a menu instead of sending an
// action. The item does not own the menu; the controller's destructor frees it.
KLTopBarItem *KLTopBarController::addItem(QWidget *row, QWidget *titles, const QString &identifier, QMenu *menu,
                                          const QString &titleKey)
{
    auto *item = new KLTopBarItem;
    item->setFixedSize(kSlotWidth - 20, kControlHeight);
    item->setMenu(menu);
    addControl(row, titles, identifier, item, titleKey);
    return item;
}

void KLTopBarController::assignTooltips()
{
    // The application's name is passed as the argument of the texts that are formatted.
    const QVariantList appName { KLAppInfo::appName() };
    control(V::kFullScreen)->setToolTip(formattedTopBarString(QStringLiteral("FullscreenTooltip"), appName));
    control(V::kSelection)->setToolTip(formattedTopBarString(QStringLiteral("AreaTooltip"), appName));
    control(V::kObject)->setToolTip(formattedTopBarString(QStringLiteral("ObjectTooltip"), appName));
    control(V::kRecord)->setToolTip(formattedTopBarString(QStringLiteral("ScreenRecordTooltip"), appName));
    control(V::kSendTo)->setToolTip(localizedTopBarString(QStringLiteral("SendToTooltip")));
    control(V::kWebCam)->setToolTip(localizedTopBarString(QStringLiteral("WebCamTooltip")));
    control(kDiscord)->setToolTip(localizedTopBarString(QStringLiteral("Join our Discord Channel")));
}

void KLTopBarController::loadToolbarImages()
{
    // Each name stands for two pictures, as "Web" does for "Web_Normal" and "Web_Pressed". The
    // record and publish items exchange theirs later, in changeToolbarImage() and
    // showPublishProgress(), and go back to these same names.
    const std::pair<KLTopBarItem *, QString> items[] = { { mScreenRecordOptionsView, QStringLiteral("Record") },
                                                         { mWebCaptureOptionsMenuView, QStringLiteral("Web") },
                                                         { mSendToMenuView, QStringLiteral("Send-To") },
                                                         { mPublishMenuView, QStringLiteral("Share") } };
    for (const auto &[item, name] : items) {
        item->setImage(KLInterfaceImages::imageNamed(name + QStringLiteral("_Normal")));
        item->setAlternateImage(KLInterfaceImages::imageNamed(name + QStringLiteral("_Pressed")));
    }
}

// Each token keeps its observer registered, so all are stored in mObservers until the destructor
// clears them.
void KLTopBarController::addUINotificationObservers()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kAppStatusChangeNotification, [this](const platform::Notification &n) {
        didChangeAppStatus(n);
    }));
    // Brings the normal record picture back when a recording stops; validation sets the recording
    // picture but does not take it away.
    mObservers.push_back(center.addObserver(KLRecordSessionService::kStopNotification, [this](const platform::Notification &) {
        changeToolbarImage(kRecordItem, false);
    }));
    mObservers.push_back(center.addObserver(kCountDownTimerChangedNotification, [this](const platform::Notification &) {
        updatePropertiesForFullscreenCapturePopUpMenu();
    }));
    mObservers.push_back(center.addObserver(KLCommunityInvite::kUserJoinDiscordNotification,
                                            [this](const platform::Notification &) { hideDiscordButton(); }));
}

// --- Enabling ------------------------------------------------------------------------------------

QWidget *KLTopBarController::control(const QString &identifier) const
{
    // An unknown identifier gives null, as does a control that has been destroyed.
    return mControls.value(identifier);
}

QLabel *KLTopBarController::title(const QString &identifier) const
{
    // Searched for by object name on every call, so renaming a label breaks the link. Null when
    // the title row is gone or has no such label.
    return mToolBarTitleView ? mToolBarTitleView->findChild<QLabel *>(kTitlePrefix + identifier) : nullptr;
}

void KLTopBarController::setEnableToolbar(bool enable)
{
    mEnableToolbar = enable;
    validateToolbar();
}

// Takes one snapshot of everything the rules read, so that all controls are judged by the same
// state. Asking about the device installation can wait for the helper, and another validation may
// run meanwhile; callers must allow for that.
KLTopBarState KLTopBarController::currentState() const
{
    KLTopBarState state;
    state.enableToolbar = mEnableToolbar;
    state.appStatus = KLAppStatus::appStatus().getAppStatus();
    state.cameraCount = int(attachedCameras().size());
    state.deviceInstallationInProgress = KLCaptureAndRecordProcessHandler::isRegisteredHelperInstallingDevice();
    const auto sendTo = KLSendToService::registered();
    // Off when no send-to service is registered, and also while a sending is under way.
    state.sendToEnabled = sendTo && !sendTo->isSending();
    // Without a handler the remaining fields keep their defaults: layout 0, media type -1 and
    // every flag false.
    if (!mLayoutHandler)
        return state;
    state.activeLayout = mLayoutHandler->activeLayout();
    state.activeDocumentMediaType = mLayoutHandler->activeDocumentMediaType();
    state.hasSelectedDocuments = mLayoutHandler->hasSelectedDocuments();
    state.inCropMode = mLayoutHandler->isInCropMode();
    // No responder means no image is being edited; the three zoom flags then stay false.
    if (const KLZoomResponder *zoom = mLayoutHandler->zoomFirstResponder()) {
        state.hasZoomResponder = true;
        state.zoomInEnabled = zoom->isZoomInEnabled();
        state.zoomOutEnabled = zoom->isZoomOutEnabled();
    }
    // Uses inCropMode, which therefore has to be filled in above.
    state.sendToMenuShown = KLMenuServices::shouldShowSendToMenuItem(state.inCropMode, sendToMediaTypes(mLayoutHandler),
                                                                     KLVideoSendToAppList::sendToAppList()->count());
    state.editLayoutEnabled = mLayoutHandler->shouldEnableEditLayout();
    state.videoEditLayoutEnabled = mLayoutHandler->shouldEnableVideoEditLayout();
    const QWidget *window = mLayoutHandler->mainWindow();
    // Bring forward and send backward are enabled by whichever responder would carry them out,
    // asked through the same window that sendOrderAction() sends to.
    state.frontEnabled = chainValidates(kFrontLayerAction, window);
    state.backEnabled = chainValidates(kBackLayerAction, window);
    return state;
}

void KLTopBarController::validateToolbar()
{
    if (!mCustomTopView)
        return;
    // Numbered before the state is read. If this is validation 5 and another runs during the wait,
    // the counter stands at 6 on return, and 5 gives up without touching a control.
    const quint64 validation = ++mValidationsBegun;
    const KLTopBarState state = currentState();
    // A validation that ran while this one waited for the helper has set
    // the controls from a newer state than this one's: this one is stale.
    if (validation != mValidationsBegun)
        return;
    for (const QString &identifier : V::identifiers()) {
        const bool enabled = V::isControlEnabled(identifier, state);
        setControlEnabled(identifier, enabled);
        validateToolbarTitle(identifier, enabled);
        // Validation may put the recording picture on the item, never remove it; that is left to
        // the stop notification.
        if (identifier == V::kRecord && (state.appStatus & KLAppStatus::PrepareRecording))
            changeToolbarImage(kRecordItem, true);
        // The switches show the active layout besides being enabled, so they get a second step. It
        // must follow setControlEnabled(), because a look may set the enabled flag again.
        if (identifier == V::kOrganizer)
            applySwitchLook(identifier, V::organizerSwitch(state));
        else if (identifier == V::kEdit)
            applySwitchLook(identifier, V::editSwitch(enabled, state));
        else if (identifier == V::kVideoEdit)
            applySwitchLook(identifier, V::videoEditSwitch(enabled, state));
    }
}

// Passes over the per-control rules: every listed control gets the same flag. The state is still
// read, since the switches need it to show the active layout.
void KLTopBarController::setEnabled(bool enabled)
{
    const KLTopBarState state = currentState();
    for (const QString &identifier : V::identifiers())
        setControlEnabled(identifier, enabled);
    // Applied after the flags, so where a look changes the enabled state, the look has the last
    // word.
    applySwitchLook(V::kOrganizer, V::organizerSwitch(state));
    applySwitchLook(V::kEdit, V::editSwitch(enabled, state));
    applySwitchLook(V::kVideoEdit, V::videoEditSwitch(enabled, state));
    for (const QString &identifier : V::identifiers())
        validateToolbarTitle(identifier, enabled);
}

void KLTopBarController::beginSheet()
{
    setEnabled(false);
}

void KLTopBarController::endSheet()
{
    // After a sheet the controls all come back at once, unless a camera or phone is recording, in
    // which case they all stay off.
    setEnabled(!(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording));
}

// The identifier must belong to a control that was added, as the widget is not checked for null.
void KLTopBarController::setControlEnabled(const QString &identifier, bool enabled)
{
    QWidget *widget = control(identifier);
    // KLTopBarItem has an enabled flag of its own, which decides whether a click opens the menu.
    // Calling QWidget's setEnabled() through the base pointer would leave that flag as it was,
    // hence the cast.
    if (auto *item = qobject_cast<KLTopBarItem *>(widget)) {
        item->setEnabled(enabled);
        return;
    }
    widget->QWidget::setEnabled(enabled);
    // An arrow exists beside the full-screen and area buttons; for other identifiers the search
    // finds nothing.
    if (QWidget *arrow = mToolBarView->findChild<QWidget *>(identifier + kArrowSuffix))
        arrow->setEnabled(enabled);
}

void KLTopBarController::validateToolbarTitle(const QString &identifier, bool enabled)
{
    QLabel *label = title(identifier);
    if (!label)
        return;
    // The bar is dark whatever the desktop's look: its titles take the
    // control text colour of the dark look, never the desktop's own, which
    // a light desktop makes as dark as the bar.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     enabled ? platform::SystemColors::darkPalette().color(QPalette::Active, QPalette::ButtonText)
                             : QColor(Qt::darkGray));
    label->setPalette(palette);
}

void KLTopBarController::setButtonImages(const QString &identifier, const QString &image, const QString &alternate)
{
    // Controls that are not buttons, such as the menu items, are passed over in silence.
    if (auto *button = qobject_cast<platform::Button *>(control(identifier))) {
        button->setImage(KLInterfaceImages::imageNamed(image));
        button->setAlternateImage(KLInterfaceImages::imageNamed(alternate));
    }
}

// Applies a look in two independent halves: the enabled flag, and the on state with its pictures.
// Either may be left as it is. The identifier must name a button, since the result of the cast is
// used unchecked.
void KLTopBarController::applySwitchLook(const QString &identifier, const KLSwitchLook &look)
{
    auto *button = qobject_cast<platform::Button *>(control(identifier));
    if (look.changesEnabled)
        button->QWidget::setEnabled(look.enabled);
    if (!look.changesLook)
        return;
    button->setState(look.on ? 1 : 0);
    setButtonImages(identifier, look.image, look.alternateImage);
}

// --- Status display ------------------------------------------------------------------------------

void KLTopBarController::changeToolbarImage(int itemType, bool state)
{
    switch (itemType) {
    case kRecordItem:
        // While recording, the item has no pressed picture, so an open menu shows as the recording
        // picture at half opacity.
        mScreenRecordOptionsView->setImage(
            KLInterfaceImages::imageNamed(state ? QStringLiteral("RecordingInProgress") : QStringLiteral("Record_Normal")));
        mScreenRecordOptionsView->setAlternateImage(state ? platform::Image()
                                                          : KLInterfaceImages::imageNamed(QStringLiteral("Record_Pressed")));
        break;
    // Publishing and exporting share one item and one progress bar; the type passed on decides the
    // title.
    case kPublishItem:
    case kExportItem:
        showPublishProgress(state, itemType);
        break;
    default:
        break;
    }
}

void KLTopBarController::showPublishProgress(bool show, int itemType)
{
    if (!show) {
        // The restoring is handed over as a callback, because the bar first jumps to 100 and
        // disappears on a later pass of the event loop. Until then the item keeps its upload
        // picture and title.
        mProgress.hide([this] {
            setShareTitle(QStringLiteral("Share_ToolBarItem"));
            mPublishMenuView->setImage(KLInterfaceImages::imageNamed(QStringLiteral("Share_Normal")));
            mPublishMenuView->setAlternateImage(KLInterfaceImages::imageNamed(QStringLiteral("Share_Pressed")));
        });
        return;
    }
    setShareTitle(itemType == kExportItem ? QStringLiteral("Share_Export") : QStringLiteral("Share_ToolBarItem"));
    mPublishMenuView->setImage(KLInterfaceImages::imageNamed(QStringLiteral("Share_Upload")));
    // No pressed picture during the upload, as with the record item while recording.
    mPublishMenuView->setAlternateImage(platform::Image());
    mProgress.show();
}

void KLTopBarController::setShareTitle(const QString &titleKey)
{
    mShareToolBarTitle->setText(localizedTopBarString(titleKey));
    // addControl() copied the title into the accessible name just once, so a changed title must be
    // copied again or a screen reader would go on saying the old one.
    mPublishMenuView->setAccessibleName(mShareToolBarTitle->text());
}

// Changes the first edit switch that is enabled, image before video, and stops there. With the
// palette shown, the image switch gets "Image_Edit_Active" and "Image_Edit_Active_Pressed". When
// neither is enabled, nothing changes.
void KLTopBarController::setImageForEditView(bool paletteHidden)
{
    const QString state = paletteHidden ? QStringLiteral("_Normal") : QStringLiteral("_Active");
    for (const auto &[identifier, name] : { std::pair { V::kEdit, QStringLiteral("Image_Edit") },
                                            std::pair { V::kVideoEdit, QStringLiteral("Video_Edit") } }) {
        if (control(identifier)->isEnabled()) {
            const QString image = name + state;
            setButtonImages(identifier, image, image + QStringLiteral("_Pressed"));
            return;
        }
    }
}

void KLTopBarController::setImageForInfo(const QString &imageName)
{
    // Replaces the normal picture alone; the pressed one is set by showInfoWindow().
    if (auto *button = qobject_cast<platform::Button *>(control(V::kInfo)))
        button->setImage(KLInterfaceImages::imageNamed(imageName));
}

void KLTopBarController::setDisabledImage()
{
    // Losing or gaining main status asks for a repaint and nothing more; no control's picture or
    // enabled flag changes.
    mCustomTopView->update();
}

void KLTopBarController::setEnabledImage()
{
    mCustomTopView->update();
}

void KLTopBarController::didChangeAppStatus(const platform::Notification &notification)
{
    // The bits of this notification say what it is about; the full current status is read
    // separately below.
    const qint32 bits = notification.userInfo.value(kNewStatusKey).toInt();
    const KLAppStatus &status = KLAppStatus::appStatus();
    if (bits & (KLAppStatus::Publishing | KLAppStatus::PublishingContinues)) {
        // Whether this is an export comes from the full status, and whether to show or end the
        // progress from isPublishInProgress(), not from the notification's bits. One branch can
        // therefore both start and finish the display.
        const bool exporting = status.getAppStatus() & KLAppStatus::PublishingContinues;
        changeToolbarImage(exporting ? kExportItem : kPublishItem, KLAppStatus::isPublishInProgress());
    } else if ((bits & KLAppStatus::ExternalDeviceRecording) || status.isRecordingSessionActive()) {
        validateToolbar();
    }
}

void KLTopBarController::didChangeCameras()
{
    // Closed before it is rebuilt below, so that no entry changes or vanishes under the pointer.
    mScreenRecordOptionsMenu->close();
    QStringList cameras;
    for (const KLCaptureDevice &camera : attachedCameras())
        cameras.append(camera.identifier);
    // Compares the cameras before and after with the stored choice. An empty answer leaves the
    // setting alone. mCameraIds must still hold the earlier list here, which is why it is replaced
    // further down.
    if (const std::optional<QString> chosen
        = cameraToSelect(mCameraIds, cameras, KLUserDefaults::stringForKey(kSelectedWebCamDeviceId))) {
        KLUserDefaults::setObject(*chosen, kSelectedWebCamDeviceId);
        KLUserDefaults::synchronize();
    }
    mCameraIds = cameras;
    cnstructScreenRecordMenu();
    // The number of cameras is part of the state the rules read.
    validateToolbar();
}

// The browser entries ask whether their action can run now; every other entry aimed at this
// controller is enabled.
bool KLTopBarController::validateMenuItem(QAction &item)
{
    const QString action = ActionItem::action(&item);
    if (action == QStringLiteral("snapFromKelvanoBrowser:"))
        return KLWebBrowserAction::shouldEnableSnapFromKelvanoBrowser();
    if (action == QStringLiteral("captureURLFromActiveBrowser:"))
        return KLWebBrowserAction::shouldEnableCaptureURLFromActiveBrowser();
    if (action == QStringLiteral("openActiveBrowserURLInKelvano:"))
        return KLWebBrowserAction::shouldEnableOpenActiveBrowserURLInKelvano();
    return true;
}

// --- Actions -------------------------------------------------------------------------------------

void KLTopBarController::fullscreenCapture()
{
    // The mode is read once and used for both the capture and its label, so the two cannot
    // disagree.
    const KLCaptureKind mode = KLCaptureSessionService::fullScreenCaptureMode();
    captureService().captureWithMode(mode, mode == KLCaptureKind::TimedFullScreen ? QStringLiteral("TimedFullScreenCapture TopBar") : QStringLiteral("FullScreenCapture TopBar"));
}

void KLTopBarController::selectionCapture()
{
    captureService().captureWithMode(KLCaptureSessionService::selectionCaptureMode(), QStringLiteral("AreaCapture TopBar"));
}

void KLTopBarController::didSelectFullScreencaptureMenuItem(QObject *sender)
{
    const qint64 tag = senderTag(sender);
    // Stored before the capture starts, because fullscreenCapture() is not given the tag and asks
    // the capture service for the mode.
    KLUserDefaults::setBool(tag != kNoDelayTag, kTimedCaptureKey);
    fullscreenCapture();
    highlightFullscreenCaptureOptionsMenuItemWithTag(tag);
}

void KLTopBarController::didSelectSelectionCaptureMenuItem(QObject *sender)
{
    const qint64 tag = senderTag(sender);
    // The choice is kept under two keys, as text and as a number. Both are written before the
    // capture, which asks the service for the mode instead of taking the tag.
    KLUserDefaults::setObject(QString::number(tag), kSelectionCaptureTypeKey);
    KLUserDefaults::setInteger(tag, kPreviousSelectedShapeKey);
    selectionCapture();
    highlightSelectionCaptureOptionsMenuItemWithTag(tag);
    // Follows the storing too, since it reads the mode again to pick the button's picture.
    setImageForSelectionCaptureButton();
}

void KLTopBarController::screenRecord(QObject *sender)
{
    KLRecordSessionService &service = recordService();
    // The options are set on the shared service before the session starts. The sender's tag is the
    // record type, so an entry for this action must carry it.
    service.setExitFullScreen(true);
    service.setRecordType(qint32(senderTag(sender)));
    service.startSession();
}

void KLTopBarController::changeLayout(qint32 layout)
{
    if (!mLayoutHandler)
        return;
    // The information panel keeps its state at this point, so the call has to come before the
    // layout changes.
    mLayoutHandler->willSwitchLayout();
    mLayoutHandler->changeLayout(layout, {}, {});
}

void KLTopBarController::showInfoWindow(QObject *sender)
{
    if (!mLayoutHandler)
        return;
    // Read before the change, as it decides both the new pictures and the new state: a shown panel
    // gets the "Info_Normal" picture and is then hidden.
    const bool shown = mLayoutHandler->isInfoShown();
    // If the action comes from anything but a button, the panel still changes and the picture is
    // left alone.
    if (auto *button = qobject_cast<platform::Button *>(sender)) {
        button->setImage(KLInterfaceImages::imageNamed(shown ? QStringLiteral("Info_Normal") : QStringLiteral("Info_Active")));
        button->setAlternateImage(
            KLInterfaceImages::imageNamed(shown ? QStringLiteral("Info_Pressed") : QStringLiteral("Info_ActivePressed")));
    }
    mLayoutHandler->showInfo(!shown);
}

void KLTopBarController::sendOrderAction(const QString &action)
{
    // Without a window there is no chain to send to, and the click does nothing.
    if (QWidget *window = mLayoutHandler ? mLayoutHandler->mainWindow() : nullptr)
        platform::ResponderChain::sendAction(action, nullptr, window);
}

void KLTopBarController::hideDiscordButton()
{
    // Its slot goes with it, so that the titles stay under their controls.
    control(kDiscord)->parentWidget()->hide();
    // The title sits in the other row and is hidden separately. Hiding twice does no harm, so the
    // notification may arrive when the button is already gone.
    if (QLabel *label = title(kDiscord))
        label->hide();
}

// --- Menus ---------------------------------------------------------------------------------------

void KLTopBarController::cnstructScreenRecordMenu()
{
    // Layout 0 stands for none when there is no handler yet.
    const qint32 layout = mLayoutHandler ? mLayoutHandler->activeLayout() : 0;
    // During a session the menu controls the running recording, and the paused state selects its
    // entries; otherwise it offers the ways to start one. Runs at each opening and after a camera
    // change.
    if (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::RecordingSession)
        KLMenuServices::constructScreenRecordingMenuInMenu(*mScreenRecordOptionsMenu,
                                                           recordService().isSessionPaused(), this);
    else
        KLMenuServices::constructScreenRecordMenuInMenu(*mScreenRecordOptionsMenu, this, KLRecordMenuState::current(layout));
}

void KLTopBarController::updatePropertiesForFullscreenCapturePopUpMenu()
{
    // A stored 5 takes the place of %ld in the text; a value that is missing or no number counts
    // as 0. Called at construction and when the countdown setting changes.
    itemWithTag(mFullScreenCapturePopUpMenu, kDelayTag)
        ->setText(formattedTopBarString(QStringLiteral("Delayed (%ldsec)"),
                                        { KLUserDefaults::valueForKey(kCountDownTimerKey).toLongLong() }));
}

void KLTopBarController::highlightFullscreenCaptureOptionsMenuItemWithTag(qint64 tag)
{
    // A tag that is neither of the two choices leaves both icons alone.
    if (tag != kNoDelayTag && tag != kDelayTag)
        return;
    // Both icons are set every time, so exactly one entry looks selected.
    const bool delayed = tag == kDelayTag;
    itemWithTag(mFullScreenCapturePopUpMenu, kNoDelayTag)
        ->setIcon(KLInterfaceImages::iconNamed(delayed ? QStringLiteral("no_delay") : QStringLiteral("no_delay_selected")));
    itemWithTag(mFullScreenCapturePopUpMenu, kDelayTag)
        ->setIcon(KLInterfaceImages::iconNamed(delayed ? QStringLiteral("delay_selected") : QStringLiteral("delay")));
}

void KLTopBarController::highlightSelectionCaptureOptionsMenuItemWithTag(qint64 tag)
{
    const auto &shapes = shapePictures();
    // An unknown tag is turned away first; the loop below would otherwise give every shape its
    // plain icon and leave none selected.
    if (std::none_of(shapes.cbegin(), shapes.cend(), [tag](const ShapePictures &shape) { return shape.tag == tag; }))
        return;
    for (const ShapePictures &shape : shapes)
        itemWithTag(mSelectionCaptureOptionsMenu, shape.tag)
            ->setIcon(KLInterfaceImages::iconNamed(shape.tag == tag ? shape.itemSelected : shape.item));
}

void KLTopBarController::setImageForSelectionCaptureButton()
{
    // A mode that is not one of the three shapes matches no row, and the button keeps the picture
    // it has.
    const qint32 shape = captureId(KLCaptureSessionService::selectionCaptureMode());
    for (const ShapePictures &pictures : shapePictures())
        if (pictures.tag == shape)
            setButtonImages(V::kSelection, pictures.button, pictures.buttonPressed);
}
