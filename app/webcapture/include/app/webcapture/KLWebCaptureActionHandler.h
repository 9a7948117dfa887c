#pragma once

#include "app/webcapture/KLKelvanoBrowser.h"

#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLLayoutTutorialScheduler.h"

#include "platform/ui/Responder.h"

#include <memory>

class KLAnnotationToolSessionManager;

// The main window's web capture layout: the built-in browser over the whole
// window, its tool strip in the top bar's place. The layout opens by the
// "WebCaptureModeKey" of its information: 0 (or none) the page of the
// user's own browser, 1 the home page with the last search text, 2 the web
// archive of the one selected document. With 0, "WebCaptureAddressKey"
// may carry the address already read from the browser. Undo and redo act on the running
// area or element selection; the other editing commands are disabled. It
// counts the images captured while the layout is up. Each load asks for the
// browser's first-run tutorial a second later, on clock, while the layout
// still shows. Main thread only.
class KLWebCaptureActionHandler : public KLWebCaptureContent, public KLKelvanoBrowserDelegate, public platform::Responder
{
public:
    inline static const QString kWebCaptureModeKey = QStringLiteral("WebCaptureModeKey");
    inline static const QString kWebCaptureAddressKey = QStringLiteral("WebCaptureAddressKey");
    enum OpenMode : qint64 { kOpenCurrentURLInBrowser = 0,
                             kOpenBrowser = 1,
                             kOpenWebArchive = 2 };

    explicit KLWebCaptureActionHandler(platform::Clock &clock = platform::Clock::steady());
    ~KLWebCaptureActionHandler() override;

    KLKelvanoBrowser &browser() const { return *mBrowser; }
    bool isTutorialScheduled() const { return mTutorial.isScheduled(); }

    // --- KLWebCaptureContent ----------------------------------------------------------------------
    QWidget *contentView() override { return mBrowser->browserView(); }
    QWidget *topView() override { return mBrowser->topView(); }
    platform::Responder *responder() override { return this; }
    void setDelegate(KLWebCaptureActionHandlerDelegate *delegate) override { mDelegate = delegate; }
    void loadUsingInfo(const QVariantMap &info) override;
    void terminateWebCaptureSession() override;
    int getCaptureImageCount() const override { return mCapturedImgCount; }
    void resetCaptureImageCount() override { mCapturedImgCount = 0; }

    void openBrowser();
    void openWebArchive();
    // The address given, or else the one the user's browser shows now.
    void openCurrentURLInBrowser(const QString &address = {});
    void openWebURL();
    void cancelWebCaptureSession();

    bool shouldEnableUndo() const;
    bool shouldEnableRedo() const;
    void performUndo();
    void performRedo();
    bool validateMenuItem(QAction &item) override;

    // --- KLKelvanoBrowserDelegate -----------------------------------------------------------------
    void setCaptureImageCount(int count) override { mCapturedImgCount += count; }
    void unloadUI() override;

private:
    KLAnnotationToolSessionManager *runningSession() const;

    std::unique_ptr<KLKelvanoBrowser> mBrowser;
    KLWebCaptureActionHandlerDelegate *mDelegate = nullptr;
    int mCapturedImgCount = 0;
    KLLayoutTutorialScheduler mTutorial;
};
