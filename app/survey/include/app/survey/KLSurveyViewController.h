#pragma once

#include "app/survey/KLSurveySettings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QFCommunicationManager;
class QLabel;
class QPushButton;
namespace platform {
class WebView;
}

// The survey in a window of its own, modal for the whole program: the page
// in a web view whose session keeps nothing, so every showing starts a fresh
// survey and no cookie of the survey service outlives the window. Reaching
// an address that holds one of the completion addresses (the thank-you page
// and those the survey server lists) closes the window as completed; the
// Close button or the window's close control end it as not completed. Links
// to other sites open in the user's browser. Where no web page can be shown,
// the survey opens in the browser instead and counts as not completed (its
// end cannot be seen). One controller serves one showing. Main thread only.
class KLSurveyViewController : public QObject
{
public:
    using Completion = std::function<void(bool completed)>;

    explicit KLSurveyViewController(KLSurveySettings settings = KLSurveySettings::build());
    ~KLSurveyViewController() override;

    QString surveyURL() const { return mSurveyURL; }
    void setSurveyURL(const QString &address) { mSurveyURL = address; }

    // Shows the window; the completion comes once, when it has closed.
    void showSurveyUIWithCompletionHandler(Completion completion);

    bool status() const { return mStatus; }
    QStringList surveyCompletionURLs() const { return mSurveyCompletionURLs; }
    QWidget *ratingWindow() const { return mRatingWindow; }
    platform::WebView *webView() const { return mWebView.get(); }
    bool isProgressShown() const;
    QPushButton *closeButton() const { return mCloseButton; }

private:
    void buildWindow();
    void prepareCompletionURLListWithCompletion(std::function<void()> completion);
    void webViewDidFinishLoad();
    void showProgress(bool show);
    void windowWillClose();
    void didCompleteSurvey();
    void openOutside(const QUrl &address) const;

    KLSurveySettings mSettings;
    QString mSurveyURL;
    bool mStatus = false;
    bool mLoadFailed = false;
    QStringList mSurveyCompletionURLs;
    Completion mCompletion;
    QPointer<QWidget> mRatingWindow;
    std::unique_ptr<platform::WebView> mWebView;
    QPointer<QLabel> mProgressIndicator;
    QPointer<QPushButton> mCloseButton;
    std::unique_ptr<QFCommunicationManager> mManager;
};
