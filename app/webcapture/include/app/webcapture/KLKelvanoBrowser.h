#pragma once

#include "app/webcapture/KLCustomWebView.h"
#include "app/webcapture/KLWebCaptureController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"

#include <QObject>
#include <QPointer>
#include <memory>

class KLWebBrowserInterface;
class KLWebBrowserPDFExport;
class KLWebTransparentView;

// What the browser tells the web capture layout.
class KLKelvanoBrowserDelegate
{
public:
    virtual ~KLKelvanoBrowserDelegate() = default;
    // The images just captured, to add to the layout's count.
    virtual void setCaptureImageCount(int count) = 0;
    // The user left the browser (Exit).
    virtual void unloadUI() = 0;
};

// The built-in browser of the main window's web capture layout: a web view
// with back, forward, reload and stop, an address field that loads an
// address or searches the words typed (KLBrowserAddress, with the engine of
// "SearchEngineType"), and four captures: page elements, areas, the whole
// page (each a web capture document, type 1) and the whole page as a PDF.
//
// The load cycle: a load disables the captures and shows its progress in the
// field; its end (finished, stopped or failed) enables them and makes a new
// capture controller. Offline, a failed load says so; text that forms no
// address shows the error page. The home and error pages are the bundle's
// "index.html" and "error.html".
//
// Element and area selection run over an overlay of the page, with the
// scope bar (Cancel, Snap) above the page; Snap is enabled while something
// is marked. A snap or a whole page is taken from one picture of the page;
// meanwhile the captures wait. The strip's title says for a moment that the
// pictures went to the library; the capture flash and click follow
// "ShowFlashLight" and "PlayClickSound"; each capture posts "Capture Action".
// A page that did not load (the error page, a failed load) is not captured
// whole: the user is told instead.
// Main thread only.
class KLKelvanoBrowser : public QObject,
                         public platform::Responder,
                         public KLCustomWebViewDelegate,
                         public KLWebCaptureControllerDelegate
{
    Q_OBJECT
public:
    inline static const QString kSearchEngineTypeKey = QStringLiteral("SearchEngineType");

    explicit KLKelvanoBrowser(KLKelvanoBrowserDelegate *delegate);
    ~KLKelvanoBrowser() override;

    // --- Opening and closing ------------------------------------------------------------------
    // The address as it is, or the home page for an empty one.
    void loadBrowserUIWithURL(const QString &address);
    void loadBrowserUIWithHomeURLAndPreviousSearchText();
    void unloadUI();
    QWidget *browserView() const;
    QWidget *topView() const;
    KLWebBrowserInterface &interface() const { return *mInterface; }
    KLCustomWebView *webView() const;
    const std::shared_ptr<KLWebCaptureController> &getCaptureController() const { return mWebCaptureController; }
    QString searchString() const { return mSearchString; }
    qint32 activeSearchType() const { return mActiveSearchType; }
    bool isWebPageLoaded() const;
    QString getPreviouslyLoadedURL() const;
    // A snap, a whole page or a PDF is being made.
    bool isCapturing() const { return mIsCapturing; }
    static QString homePageAddress();
    static QString errorPageAddress();

    // --- Actions -------------------------------------------------------------------------------
    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    void reloadFromShortcut();
    void openGoogleSite();
    void changeBrowserSearchType(int engine);
    void handleDOMObjectCapture();
    void handleSelectionCapture();
    void handleWebPageCapture();
    void exportWebPageAsPDF();
    // The exporter of the PDF (its panel, checks and writing).
    KLWebBrowserPDFExport &pdfExport() const { return *mPDFExport; }
    void cancelCapture();
    void done();

    // --- Told by the web view and the capture controller ---------------------------------------
    void frameLoaded() override;
    void redirectedToURL(const QString &address) override;
    void capture(KLWebCaptureController *controller = nullptr) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareActions();
    void setURLFieldString(const QString &address);
    void setPlaceHolderString(const QString &placeholder);
    void searchThisString(const QString &text);
    void loadURL(const QString &address);
    void requestProcessingWillStart();
    void requestProcessingDidStart();
    void requestProcessingDidEnd();
    void loadErrorOccurred(const platform::Notification &notification);
    void observeAreaCount();
    void handleSettingsForWebCaptureMode(qint32 mode, std::function<void()> completion);
    void showScopeBar(std::function<void()> completion);
    void hideScopeBar(std::function<void()> completion);
    void resignCaptureSession();
    void cleanupCaptureSession();
    void dropCaptureController();
    void addTransparentLayer();
    void removeTransparentLayer();
    void updateTransparentWindowFrame();
    void createDocuments(const QList<QVariantMap> &captures);
    bool showsLoadedPage() const;
    // The strip says for a moment how many pictures went to the library.
    void showCapturedNote(qsizetype count);
    void flashLightWithSound();
    void postWebCaptureCount(qsizetype count) const;
    void printPageToPDF(const QString &path, std::function<void(bool)> answer);

    KLKelvanoBrowserDelegate *mDelegate = nullptr;
    std::unique_ptr<KLWebBrowserInterface> mInterface;
    std::unique_ptr<KLWebBrowserPDFExport> mPDFExport;
    std::shared_ptr<KLWebCaptureController> mWebCaptureController;
    QPointer<KLWebTransparentView> mTransparentView;
    qint32 mActiveSearchType = 0;
    QString mSearchString;
    bool mIsCapturing = false;
    bool mLastLoadFailed = false;
    platform::ObserverToken mLoadErrorObserver;
    platform::ObserverToken mAreaCountObserver;
};
