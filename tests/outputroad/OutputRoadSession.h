#pragma once

#include "MainRoadSession.h"

#include "testsupport/AccessibleWidgets.h"
#include "testsupport/BusService.h"
#include "testsupport/FakeSecretService.h"
#include "testsupport/NotificationServer.h"

#include <QImage>
#include <QString>

// The main road's desktop, with the road's capture in the library and the
// folder the user sends exports to, and on the session's bus the desktop's
// keyring and notification server. What leaves the program is read back by
// other programs, never by the code that wrote it.
class OutputRoadSession : public MainRoadSession
{
public:
    // Four coloured quarters, each far from the others and from the
    // program's own greys.
    static QImage testPicture();
    // 1200 × 800 of noise, which PNG cannot make much smaller: about 2.9 MB.
    static QImage noisePicture();

    OutputRoadSession();

    // The main application started, with the picture (the test picture
    // unless told) handed to it as the file ~/<name>.png and in the library;
    // true once it is there and chosen.
    bool startWithTheTestPicture() { return startWithPicture(testPicture(), QStringLiteral("road")); }
    bool startWithPicture(const QImage &picture, const QString &name);
    // The main application started again on the library it had; true once
    // its captures are chosen, as Select All chooses them.
    bool startAgain();
    // ~/Documents/exports, made when the session starts.
    QString exportFolder() const { return mExportFolder; }
    // The desktop's keyring (a Secret Service) and its notification server;
    // both outlive the programs' runs, as the user's desktop does.
    const FakeSecretService &keyring() const { return *mKeyring; }
    const NotificationServer &notifications() const { return *mNotifications; }

    // The menu of the main window's menu bar whose title has that mnemonic,
    // opened by Alt and the key as the keyboard opens it; true once it shows
    // with its first item lit.
    bool openMenu(quint32 mnemonicKeysym);
    // The running main application's widgets as a screen reader reads them
    // (once desktop().publishAccessibleWidgets() served before it started).
    AccessibleWidgets widgets();
    // Where the widget of that name and role in the window shows, once it
    // does; empty, with a failure naming what the window holds, when it never does.
    QRect placeOf(const QString &window, const QString &name, const QString &role);
    // Clicks the middle of the widget once it shows; whether it showed.
    bool clickWidget(const QString &window, const QString &name, const QString &role);
    bool widgetShows(const QString &window, const QString &name, const QString &role);
    // The Sharing preferences opened from the Share menu's last item, and
    // closed as the keyboard closes a window; whether they came and went.
    bool openSharing();
    bool closeSharing();
    QRect sharingFrame();

    // Types the text at a hand's pace, key by key (letters, digits, "/", ".", "-" and "_").
    void type(const QByteArray &text);
    // The file dialog of that title over the main window; 0 until it shows.
    xcb_window_t dialogTitled(const QByteArray &title);
    // Into the file dialog that shows: the name typed in place of the one it
    // proposes, then Return; true once the dialog has gone.
    bool saveThroughDialog(const QByteArray &title, const QByteArray &name);
    // Return until the dialog titled `title` has gone: a Return taken by the
    // completion list a typed path opens under its field only closes the list.
    bool confirmDialog(const QByteArray &title);

    // File > Export (Ctrl+Shift+E) of the chosen capture as the PNG it
    // offers first, typed into the export folder as the session's first export
    // finds it (the dialog photographed as "export-dialog"); the file's path
    // once netpbm reads it, empty when none came.
    QString exportAsPng(const QByteArray &name);

    // The chosen captures dragged from the library's browser onto a window of
    // another program that takes files (app_library_drop_target), as a hand
    // drags them; the local files it received, in order, empty when none.
    QStringList dragSelectionOntoAnotherProgram();

    // The chosen captures published from the Share menu (opened with the
    // keyboard) to a folder of the account of that row: the accounts follow
    // Send To in the order of the Sharing preferences, their folders in a
    // menu of each. Whether the menu opened.
    bool publishFromShareMenu(int accountRow, int folder);
    // The uploads the library records: the site and the upload's address, in order.
    QList<QStringList> uploadRows() const;
    // What the program's private export folders hold: the copies it made to upload.
    QStringList privateExports() const;
    // The last text on the clipboard, as another program pastes it.
    static QString copiedLink();
    // Whether the notification server was told of that many ends of publishes.
    bool announcedPublishes(qsizetype count) const;
    // Whether an alert of the program has the keyboard: a window smaller
    // than the main window has the focus.
    bool alertHasTheKeyboard();
    // After a publish that failed: an alert has the keyboard (photographed as
    // the step), nothing is recorded or announced, no private copy is left,
    // Return closes the alert and the Share menu opens again.
    void expectFailedPublishLeftNothing(const QString &step);
    // The first file of the home's settings that holds the bytes; empty when none.
    QString settingsFileHolding(const QByteArray &secret) const;
    static QByteArray contentsOf(const QString &path);

    // The pixels of a PNG file as netpbm's pngtopnm decodes it; null when it cannot.
    static QImage decodedPng(const QString &path);
    static QImage decodedPng(const QByteArray &png);
    // The pages of a PDF file as poppler's pdftoppm renders them at 72 dots
    // an inch (one pixel a point).
    static QList<QImage> renderedPdf(const QString &path);
    // What poppler's pdfinfo says of the file, "Pages" or "Page size" for example.
    static QString pdfInfo(const QString &path, const QString &field);

private:
    bool chooseAll();
    // Whether a menu's lit item shows just below the main window's menu bar.
    bool menuItemLit();
    // One drag from the point onto the other program's window; whether it
    // took the drop.
    bool dragOnto(QPoint start, const QRect &target, const QString &enteredFile, const QString &droppedFile);

    QString mExportFolder;
    FakeSecretService *mKeyring;
    NotificationServer *mNotifications;
    BusService mKeyringService;
    BusService mNotificationService;
};
