/*
 * Shows the survey page in a window of its own and reports through one completion handler whether
 * a completion page was reached. The completion addresses are gathered before the page loads, and
 * each finished load or address change is then compared with them. A match closes the window just
 * as the user can, so both ways end in windowWillClose, which cancels requests, lets the view go
 * and reports mStatus. Without a web engine the survey goes to the browser and false is reported
 * at once.
 */
#include "app/survey/KLSurveyViewController.h"

#include "KLSurveyLogging.h"
#include "KLSurveyStrings.h"

#include "shared/ui/KLModalOwnedWindow.h"
#include "shared/values/KLValue.h"

#include "QFCommunicator/QFCommunicationManager.h"
#include "QFCommunicator/QFCommunicationRequest.h"
#include "QFCommunicator/QFCommunicationTask.h"

#include "platform/system/Workspace.h"
#include "platform/web/ui/WebEngine.h"
#include "platform/web/ui/WebView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSurveyCompletionURLListKey = QStringLiteral("SurveyCompletionURLListKey");
constexpr QSize kSurveyWindowSize { 820, 640 };

} // namespace

KLSurveyViewController::KLSurveyViewController(KLSurveySettings settings) : mSettings(std::move(settings))
{
}

KLSurveyViewController::~KLSurveyViewController()
{
    // Dropped first, so nothing that happens during the teardown can report to the owner.
    mCompletion = {};
    mWebView.reset();
    delete mRatingWindow.data();
}

bool KLSurveyViewController::isProgressShown() const
{
    // isHidden is false for a label whose window is not on screen yet, so this tells what was
    // asked for, not what is visible.
    return mProgressIndicator && !mProgressIndicator->isHidden();
}

void KLSurveyViewController::showSurveyUIWithCompletionHandler(Completion completion)
{
    mStatus = false;
    mCompletion = std::move(completion);
    if (!platform::WebEngine::shared().isAvailable()) {
        qCWarning(lcSurvey).noquote() << "no web page can be shown here, the survey opens in the browser:"
                                      << platform::WebEngine::shared().unavailableReason();
        openOutside(QUrl(mSurveyURL));
        didCompleteSurvey();
        return;
    }
    buildWindow();
    showProgress(true);
    mRatingWindow->show();
    mRatingWindow->raise();
    mRatingWindow->activateWindow();
    const QPointer<QObject> alive(this);
    // The page waits for the address list, so its first load is already compared with the full
    // list. By the time the answer comes the controller may be gone, or the window closed and
    // mWebView null.
    prepareCompletionURLListWithCompletion([this, alive] {
        if (alive && mWebView)
            mWebView->load(QUrl(mSurveyURL));
    });
}

void KLSurveyViewController::buildWindow()
{
    auto *window = new KLModalOwnedWindow([this] { windowWillClose(); });
    window->setObjectName(QStringLiteral("KLSurveyViewController"));
    window->setWindowTitle(localizedSurveyString(QStringLiteral("SurveyWindowTitle")));
    window->resize(kSurveyWindowSize);
    mRatingWindow = window;
    mWebView = platform::WebEngine::shared().makePrivateView(window);
    const QString surveyHost = QUrl(mSurveyURL).host();
    // The host is captured by value, so the test needs nothing from the controller.
    mWebView->setOutsideLinks([surveyHost](const QUrl &address) { return address.host() != surveyHost; });
    connect(mWebView.get(), &platform::WebView::outsideLinkActivated, this, &KLSurveyViewController::openOutside);
    // A load that failed ends its progress too, but is no finished page.
    connect(mWebView.get(), &platform::WebView::loadFailed, this, [this] { mLoadFailed = true; });
    // A new load clears the mark: started, failed, finished is ignored, while a later started,
    // finished counts again.
    connect(mWebView.get(), &platform::WebView::progressStarted, this, [this] { mLoadFailed = false; });
    connect(mWebView.get(), &platform::WebView::progressFinished, this, [this] {
        if (!mLoadFailed)
            webViewDidFinishLoad();
    });
    // An address change is checked without regard to mLoadFailed, so a completion address counts
    // before its load has finished.
    connect(mWebView.get(), &platform::WebView::addressChanged, this, &KLSurveyViewController::webViewDidFinishLoad);

    mProgressIndicator = new QLabel(localizedSurveyString(QStringLiteral("SurveyLoading")), window);
    mCloseButton = new QPushButton(localizedSurveyString(QStringLiteral("SurveyClose")), window);
    connect(mCloseButton, &QPushButton::clicked, window, &QWidget::close);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 6, 12, 8);
    bar->addWidget(mProgressIndicator);
    bar->addStretch();
    bar->addWidget(mCloseButton);
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mWebView.get(), 1);
    column->addLayout(bar);
}

void KLSurveyViewController::prepareCompletionURLListWithCompletion(std::function<void()> completion)
{
    // Starts afresh at each showing, so addresses from an earlier one do not pile up.
    mSurveyCompletionURLs = { mSettings.completionURL };
    if (!mManager)
        mManager = std::make_unique<QFCommunicationManager>();
    QFCommunicationManager::enableLogs(KLValue::shouldEnableLogs());
    QFCommunicationRequest request(mSettings.informationEndpoint);
    request.setShouldAppendDefaultParameters(true);
    const QPointer<QObject> alive(this);
    mManager->addCommunicationTask(
        std::make_shared<QFCommunicationTask>(std::move(request)),
        [this, alive, completion = std::move(completion)](const QFCommunicationResponse &response) {
            if (!alive)
                return;
            if (response.responseError())
                qCInfo(lcSurvey).noquote() << "no completion addresses from the survey server:"
                                           << response.responseError().localizedDescription();
            for (const QVariant &address : response.responseDictionary().value(kSurveyCompletionURLListKey).toList()) {
                if (!address.toString().isEmpty())
                    mSurveyCompletionURLs.append(address.toString());
            }
            // Runs after an error too: the list then holds just the address from the settings and
            // the survey still opens.
            completion();
        });
}

void KLSurveyViewController::webViewDidFinishLoad()
{
    const QString address = mWebView->url().toString();
    if (address == mSurveyURL) {
        showProgress(false);
        return;
    }
    for (const QString &completionAddress : std::as_const(mSurveyCompletionURLs)) {
        // The match is by substring, so "/done" also accepts "/done?id=7". Every string contains
        // the empty one, hence the test: an empty entry would end the survey on any page.
        if (!completionAddress.isEmpty() && address.contains(completionAddress)) {
            // Must be set before the close, as windowWillClose passes it on.
            mStatus = true;
            mRatingWindow->close();
            return;
        }
    }
}

void KLSurveyViewController::showProgress(bool show)
{
    if (mProgressIndicator)
        mProgressIndicator->setVisible(show);
}

void KLSurveyViewController::windowWillClose()
{
    if (mManager)
        mManager->cancelAllCommunicationTask();
    // The window and its view go once the event that closed it is over.
    if (mWebView) {
        // Cut off before the release: a late signal would reach webViewDidFinishLoad, which uses
        // mWebView unchecked.
        mWebView->disconnect(this);
        mWebView.release()->deleteLater();
    }
    mRatingWindow->deleteLater();
    didCompleteSurvey();
}

void KLSurveyViewController::didCompleteSurvey()
{
    // The handler is moved out before it runs, so it is called at most once per showing and a
    // second call here does nothing.
    if (Completion completion = std::exchange(mCompletion, {}))
        completion(mStatus);
}

void KLSurveyViewController::openOutside(const QUrl &address) const
{
    // Links come from the page, so other schemes, such as file or mailto, are not handed to the
    // system.
    if (address.scheme() != QStringLiteral("https") && address.scheme() != QStringLiteral("http")) {
        qCWarning(lcSurvey) << "a survey link of another kind is not opened";
        return;
    }
    if (const platform::Error error = platform::Workspace::shared().openURL(address))
        qCWarning(lcSurvey).noquote() << "the browser did not open the link:" << error.localizedDescription();
}
