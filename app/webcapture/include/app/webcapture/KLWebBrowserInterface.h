#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class KLCustomWebView;
class KLDrawCustomButton;
class KLProgressTextField;
class KLRoundCorneredView;
class QAction;
class QLabel;
class QMenu;
class QVBoxLayout;
class QWidget;

namespace platform {
class Button;
class Responder;
} // namespace platform

// The built-in browser's interface "WebBrowser", built in code: the tool
// strip that takes the top bar's place (back and forward, the address and
// search field with its search menu and the reload or stop button inside
// it, the page title, the element, area, whole-page and PDF buttons, Exit)
// and the browser view (the scope bar with Cancel and Snap over the web
// view, or the reason pages cannot be shown). The controls send their
// actions to the owner ("goBack:", "goForward:", "handleDOMObjectCapture:",
// "handleSelectionCapture:", "handleWebPageCapture:",
// "exportWebPageAsPDF:", "done:", "cancelCapture:", "capture:"); the
// field's own parts report through the callbacks.
class KLWebBrowserInterface
{
public:
    enum ReloadStopState : int { kReloadState = 0,
                                 kStopState = 1 };
    static constexpr int kScopeBarHeight = 36;

    // With webView null the browser view says why: unavailableReason.
    KLWebBrowserInterface(platform::Responder &owner, std::unique_ptr<KLCustomWebView> webView,
                          const QString &unavailableReason);
    ~KLWebBrowserInterface();
    KLWebBrowserInterface(const KLWebBrowserInterface &) = delete;
    KLWebBrowserInterface &operator=(const KLWebBrowserInterface &) = delete;

    // Return in the field, the reload or stop button (by its state), a
    // search engine chosen (its index), the search menu about to open.
    std::function<void()> onSubmit;
    std::function<void(int state)> onReloadStop;
    std::function<void(int engine)> onSearchEngineChosen;

    QWidget *customView() const { return mCustomView; }
    QWidget *browserView() const { return mBrowserView; }
    KLCustomWebView *webView() const { return mWebView; }
    KLProgressTextField *searchField() const { return mSearchFiled; }
    QLabel *urlText() const { return mUrlText; }
    KLRoundCorneredView *scopeBar() const { return mScopeBar; }
    KLDrawCustomButton *snapButton() const { return mSnapButton; }
    KLDrawCustomButton *doneButton() const { return mDoneButton; }
    KLDrawCustomButton *cancelButton() const { return mCancelButton; }
    platform::Button *prevButton() const { return mPrevButton; }
    platform::Button *nextButton() const { return mNextButton; }
    QList<platform::Button *> captureButtons() const;
    QAction *reloadStopButton() const { return mReloadStopButton; }
    QMenu *searchMenu() const { return mSearchMenu; }

    int reloadStopState() const { return mReloadStopState; }
    void setReloadStopState(int state);
    // The search menu's items, the engine's checked.
    void checkSearchEngine(int engine);
    // Sets the field's placeholder, which empties its text.
    void setPlaceHolderString(const QString &placeholder);
    // The controls' pictures for an active window, or dimmed ("_Deactive").
    void setActiveImages(bool active);
    void setCaptureButtonsEnabled(bool enabled);
    void setNavigationEnabled(bool back, bool forward);
    // The scope bar's text for a selection of elements or areas.
    void setScopeBarText(const QString &text);

private:
    void buildToolStrip(platform::Responder &owner);
    void buildSearchField();
    void buildBrowserView(platform::Responder &owner, std::unique_ptr<KLCustomWebView> webView,
                          const QString &unavailableReason);
    void buildScopeBar(platform::Responder &owner);

    QPointer<QWidget> mCustomView;
    QPointer<QWidget> mBrowserView;
    KLCustomWebView *mWebView = nullptr;
    platform::Button *mPrevButton = nullptr;
    platform::Button *mNextButton = nullptr;
    platform::Button *mDOMCaptureButton = nullptr;
    platform::Button *mSelectionCaptureButton = nullptr;
    platform::Button *mWebPageCaptureButton = nullptr;
    platform::Button *mExportWebPaePDFButton = nullptr;
    KLProgressTextField *mSearchFiled = nullptr;
    QAction *mSearchMenuButton = nullptr;
    QAction *mReloadStopButton = nullptr;
    QMenu *mSearchMenu = nullptr;
    QLabel *mUrlText = nullptr;
    KLRoundCorneredView *mScopeBar = nullptr;
    QLabel *mScopeBarText = nullptr;
    KLDrawCustomButton *mDoneButton = nullptr;
    KLDrawCustomButton *mCancelButton = nullptr;
    KLDrawCustomButton *mSnapButton = nullptr;
    int mReloadStopState = kReloadState;
    bool mIsActive = true;
};
