#pragma once

#include "app/mainwindow/KLTopBar.h"
#include "app/topbar/KLTopBarProgress.h"
#include "app/topbar/KLTopBarValidation.h"

#include "shared/records/KLCaptureKind.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"

#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QStringList>
#include <vector>

class KLMainWindowLayoutHandler;
class KLTopBarItem;
class KLTopBarView;
class QLabel;
class QWidget;

// The strip across the top of the main window: layout switches, capture and
// record controls with their menus, the publish and send-to items with the
// progress bar, zoom, bring forward and send backward, the information panel
// button and the window's own buttons. It gives the controls their pictures
// and tooltips, carries out their actions through the capture and record
// services and the main window (KLMainWindowLayoutHandler), builds the menus
// as they open, follows the application status, and enables each control by
// KLTopBarValidation. Controls whose subsystem this build lacks are shown
// disabled with a tooltip that says so. Main thread only.
class KLTopBarController : public platform::Responder, public KLTopBar
{
public:
    // The main window's item types of changeToolbarImage().
    enum ItemType : int { kRecordItem = 0,
                          kPublishItem = 1,
                          kExportItem = 2 };

    // The full-screen delay menu's tags and the area shapes.
    static constexpr qint64 kNoDelayTag = 0;
    static constexpr qint64 kDelayTag = 1;
    static constexpr qint32 kRectangleShape = captureId(KLCaptureKind::AreaRectangle);
    static constexpr qint32 kEllipseShape = captureId(KLCaptureKind::AreaCircle);
    static constexpr qint32 kFreehandShape = captureId(KLCaptureKind::AreaFreehand);

    inline static const QString kTimedCaptureKey = QStringLiteral("TimedCapture");
    inline static const QString kCountDownTimerKey = QStringLiteral("CountDowntimer");
    inline static const QString kSelectionCaptureTypeKey = QStringLiteral("SelectionCaptureType");
    inline static const QString kPreviousSelectedShapeKey = QStringLiteral("PreviousSelectedShape");
    inline static const QString kCountDownTimerChangedNotification = QStringLiteral("CountDownTimerChangedNotification");

    // layoutHandler (the main window controller) may be null until the
    // window exists; clock times the publish progress.
    explicit KLTopBarController(KLMainWindowLayoutHandler *layoutHandler,
                                platform::Clock &clock = platform::Clock::steady());
    ~KLTopBarController() override;
    KLTopBarController(const KLTopBarController &) = delete;
    KLTopBarController &operator=(const KLTopBarController &) = delete;

    // The bar's root view, which the main window places in its top-bar area
    // (and then owns).
    QWidget *topBarView() override;
    void setLayoutHandler(KLMainWindowLayoutHandler *layoutHandler);

    bool enableToolbar() const { return mEnableToolbar; }
    void setEnableToolbar(bool enable) override;
    // Enables every control by the rules, colours the titles, shows the
    // active layout on the switches.
    void validateToolbar() override;
    // The state the rules read now.
    KLTopBarState currentState() const;
    // The blanket form around sheets: every control takes the flag.
    void setEnabled(bool enabled);
    // A sheet opens on the main window, or closed.
    void beginSheet();
    void endSheet();
    // The record item shows a recording (kRecordItem); the publish item
    // shows publishing or exporting progress.
    void changeToolbarImage(int itemType, bool state);
    void showPublishProgress(bool show, int itemType);
    // After the main window showed or hid the tools palette, or the information panel.
    void setImageForEditView(bool paletteHidden) override;
    void setImageForInfo(const QString &imageName) override;
    // The main window resigned or became main.
    void setDisabledImage() override;
    void setEnabledImage() override;

    // The control with the identifier (a button or a KLTopBarItem), or its title.
    QWidget *control(const QString &identifier) const;
    QLabel *title(const QString &identifier) const;
    QMenu *fullScreenCapturePopUpMenu() const { return mFullScreenCapturePopUpMenu; }
    QMenu *selectionCaptureOptionsMenu() const { return mSelectionCaptureOptionsMenu; }
    QMenu *screenRecordOptionsMenu() const { return mScreenRecordOptionsMenu; }
    QProgressBar *publishProgressIndicator() const { return mPublishProgressIndicator; }
    const KLTopBarProgress &progress() const { return mProgress; }

    bool validateMenuItem(QAction &item) override;

private:
    void buildView();
    void declareActions();
    void assignTooltips();
    void loadToolbarImages();
    void addUINotificationObservers();
    void buildMenus();
    QWidget *addControl(QWidget *row, QWidget *titles, const QString &identifier, QWidget *control,
                        const QString &titleKey);
    QWidget *addButton(QWidget *row, QWidget *titles, const QString &identifier, const QString &image,
                       const QString &action, const QString &titleKey);
    KLTopBarItem *addItem(QWidget *row, QWidget *titles, const QString &identifier, QMenu *menu,
                          const QString &titleKey);
    void setControlEnabled(const QString &identifier, bool enabled);
    void setButtonImages(const QString &identifier, const QString &image, const QString &alternate);
    void applySwitchLook(const QString &identifier, const KLSwitchLook &look);
    void validateToolbarTitle(const QString &identifier, bool enabled);
    // The Share item's title, and the name a screen reader gives its control.
    void setShareTitle(const QString &titleKey);

    // Actions.
    void fullscreenCapture();
    void selectionCapture();
    void didSelectFullScreencaptureMenuItem(QObject *sender);
    void didSelectSelectionCaptureMenuItem(QObject *sender);
    void screenRecord(QObject *sender);
    void changeLayout(qint32 layout);
    void showInfoWindow(QObject *sender);
    void sendOrderAction(const QString &action);
    void hideDiscordButton();

    // Menus.
    void cnstructScreenRecordMenu();
    void updatePropertiesForFullscreenCapturePopUpMenu();
    void highlightFullscreenCaptureOptionsMenuItemWithTag(qint64 tag);
    void highlightSelectionCaptureOptionsMenuItemWithTag(qint64 tag);
    void setImageForSelectionCaptureButton();
    void didChangeAppStatus(const platform::Notification &notification);
    // Cameras were attached or taken off: the record menu closes, the chosen
    // camera follows, the bar is validated again.
    void didChangeCameras();

    KLMainWindowLayoutHandler *mLayoutHandler;
    QPointer<KLTopBarView> mCustomTopView;
    QPointer<QWidget> mToolBarView;
    QPointer<QWidget> mToolBarTitleView;
    QHash<QString, QPointer<QWidget>> mControls;
    QPointer<KLTopBarItem> mScreenRecordOptionsView;
    QPointer<KLTopBarItem> mWebCaptureOptionsMenuView;
    QPointer<KLTopBarItem> mPublishMenuView;
    QPointer<KLTopBarItem> mSendToMenuView;
    QPointer<QLabel> mShareToolBarTitle;
    QPointer<QProgressBar> mPublishProgressIndicator;
    QPointer<QMenu> mFullScreenCapturePopUpMenu;
    QPointer<QMenu> mSelectionCaptureOptionsMenu;
    QPointer<QMenu> mScreenRecordOptionsMenu;
    QPointer<QMenu> mWebCaptureOptionsMenu;
    QPointer<QMenu> mPublishOptionsMenu;
    QPointer<QMenu> mSendToOptionsMenu;
    KLTopBarProgress mProgress;
    bool mEnableToolbar = true;
    // Counts the validations begun: reading the state asks the helper and
    // waits for its answer, while which a later validation may run.
    quint64 mValidationsBegun = 0;
    std::vector<platform::ObserverToken> mObservers;
    QStringList mCameraIds;
    QObject mCameraWatch; // ends the watching of the cameras with the controller
};
