#pragma once

#include <QString>
#include <QStringList>

// Everything the top bar's enabling depends on, as plain values: read from
// the application status, the main window and the editor by the controller,
// made up by tests.
struct KLTopBarState
{
    bool enableToolbar = true;
    qint32 appStatus = 0;
    qint32 activeLayout = 0;
    qint32 activeDocumentMediaType = -1; // 0 image, 1 movie, -1 none
    bool hasSelectedDocuments = false;
    bool inCropMode = false;
    bool hasZoomResponder = false;
    bool zoomInEnabled = false;
    bool zoomOutEnabled = false;
    int cameraCount = 0;
    bool sendToMenuShown = false; // KLMenuServices::shouldShowSendToMenuItem
    bool sendToEnabled = false;   // the send-to handler can run
    bool editLayoutEnabled = false;
    bool videoEditLayoutEnabled = false;
    bool frontEnabled = false; // the responder of "frontLayer:" validates it
    bool backEnabled = false;  // the responder of "backLayer:" validates it
    bool deviceInstallationInProgress = false;
};

// How a layout switch looks: whether it is enabled (unchanged when
// changesEnabled is false), whether it is on and its pictures (both
// unchanged when changesLook is false).
struct KLSwitchLook
{
    bool changesEnabled = true;
    bool enabled = false;
    bool on = false;
    bool changesLook = true;
    QString image;
    QString alternateImage;

    bool operator==(const KLSwitchLook &) const = default;
};

// The top bar's enabling rules as functions of the state.
class KLTopBarValidation
{
public:
    KLTopBarValidation() = delete;

    // The identifiers of the bar's controls.
    inline static const QString kOrganizer = QStringLiteral("_Organizer_");
    inline static const QString kEdit = QStringLiteral("_Edit_");
    inline static const QString kVideoEdit = QStringLiteral("_Video_Edit_");
    inline static const QString kFullScreen = QStringLiteral("_FullScreen_");
    inline static const QString kSelection = QStringLiteral("_Selection_");
    inline static const QString kMenu = QStringLiteral("_Menu_");
    inline static const QString kObject = QStringLiteral("_Object_");
    inline static const QString kRecord = QStringLiteral("_Record_");
    inline static const QString kWebCapture = QStringLiteral("_WebCapture_");
    inline static const QString kWebCam = QStringLiteral("_WebCam_");
    inline static const QString kPublish = QStringLiteral("_Publish_");
    inline static const QString kSendTo = QStringLiteral("_SendTo_");
    inline static const QString kInfo = QStringLiteral("_Info_");
    inline static const QString kZoomIn = QStringLiteral("_ZoomIn_");
    inline static const QString kZoomOut = QStringLiteral("_ZoomOut_");
    inline static const QString kZoomActual = QStringLiteral("_ZoomActual_");
    inline static const QString kFront = QStringLiteral("_Front_");
    inline static const QString kBack = QStringLiteral("_Back_");
    static const QStringList &identifiers();

    // The control's own answer (validateToolBarItem:): no while the bar is
    // off or a camera or phone records (bit 0x200), else by identifier.
    static bool validateToolBarItem(const QString &identifier, const KLTopBarState &state);
    // Whether the control is enabled when the bar is validated: also off
    // while a recording is prepared (bit 0x20), and the record item while
    // the helper installs the sound device.
    static bool isControlEnabled(const QString &identifier, const KLTopBarState &state);

    // The organizer switch: on in the organizer layout.
    static KLSwitchLook organizerSwitch(const KLTopBarState &state);
    // The image-edit and video-edit switches, given the enabled flag of validation.
    static KLSwitchLook editSwitch(bool flag, const KLTopBarState &state);
    static KLSwitchLook videoEditSwitch(bool flag, const KLTopBarState &state);
};
