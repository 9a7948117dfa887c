/*
 * Checks an address by loading it, and brings in the user when the load needs credentials. newURL
 * starts the load together with a timer that starts it again. The loader answers through
 * setImageData or errorOccurredLoadingImage, which stop both and tell the delegate to go on or to
 * cancel, or through authorizationNeeded, which opens a sheet whose end resumes or cancels the
 * load.
 */
#include "app/publishing/KLProxyClient.h"

#include "app/publishing/KLProxyAuthenticationSheet.h"
#include "platform/foundation/Dispatch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

KLProxyClient::KLProxyClient(KLProxyClientDelegate *delegate, platform::Clock &clock)
    : mDelegate(delegate), mReloadTimer(clock), mProxyNetworkLoader(*this)
{
}

KLProxyClient::~KLProxyClient()
{
    // The sheet's finished handler holds a plain pointer to this client, so it is cut here; the
    // sheet itself lives on until the event loop deletes it.
    if (mAuthSheet) {
        mAuthSheet->disconnect();
        mAuthSheet->deleteLater();
    }
}

void KLProxyClient::release(std::unique_ptr<KLProxyClient> client)
{
    if (!client)
        return;
    client->stopTimer();
    client->cancelLoad();
    client->setDelegate(nullptr);
    // The lambda owns the client, so its destruction waits until the main queue lets go of the
    // lambda.
    platform::dispatchMain([gone = std::shared_ptr<KLProxyClient>(std::move(client))] {});
}

void KLProxyClient::newURL(const QString &url)
{
    stopTimer();
    cancelLoad();
    mUrlString = url;
    if (url.trimmed().isEmpty())
        return;
    startTimer();
    startLoad();
}

void KLProxyClient::startTimer()
{
    mReloadTimer.start(kReloadInterval, [this] { startLoad(); });
}

void KLProxyClient::stopTimer()
{
    mReloadTimer.stop();
}

void KLProxyClient::startLoad()
{
    mProxyNetworkLoader.loadURL(QUrl(mUrlString.trimmed()));
}

void KLProxyClient::cancelLoad()
{
    mProxyNetworkLoader.cancelLoad();
}

void KLProxyClient::setImageData()
{
    stopTimer();
    cancelLoad();
    if (mDelegate)
        mDelegate->performProcedure();
}

void KLProxyClient::errorOccurredLoadingImage()
{
    stopTimer();
    cancelLoad();
    if (mDelegate)
        mDelegate->cancelProcedure();
}

KLProxyAuthenticationSheet *KLProxyClient::authenticationSheet() const
{
    return mAuthSheet && mAuthSheet->isVisible() ? mAuthSheet.data() : nullptr;
}

void KLProxyClient::authorizationNeeded(const QString &, const QString &host, bool)
{
    // A reload while the user types would reset the loader's note of who asked, the proxy or the
    // server.
    stopTimer();
    if (!mAuthSheet) {
        mAuthSheet = new KLProxyAuthenticationSheet(mDelegate ? mDelegate->getAppWindow() : nullptr);
        QObject::connect(mAuthSheet.data(), &QDialog::finished, mAuthSheet.data(), [this](int result) { sheetEnded(result); });
    }
    mAuthSheet->prepareForHost(host);
    mAuthSheet->open();
}

void KLProxyClient::sheetEnded(int result)
{
    if (result != QDialog::Accepted) {
        mCancelledByUser = true;
        cancelLoad();
        if (mDelegate)
            mDelegate->cancelProcedure();
        return;
    }
    const platform::HttpCredentials credentials { mAuthSheet->userField()->text(), mAuthSheet->passwordField()->text() };
    const bool save = mAuthSheet->saveSwitch()->isChecked();
    mAuthSheet->passwordField()->clear();
    mProxyDetailsDict = QVariantMap();
    // Started before the load resumes, so that an outcome reported at once can still stop it.
    startTimer();
    mProxyNetworkLoader.resumeWithCredentials(credentials, save);
}
