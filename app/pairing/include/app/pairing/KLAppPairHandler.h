#pragma once

#include "app/pairing/KLPacketInterpreter.h"

#include "Peerwick/QFDeviceAdvertiserDelegate.h"
#include "Peerwick/QFDeviceSessionDelegate.h"

#include "platform/foundation/Clock.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class ServiceDiscovery;
}

class QFDevice;
class QFDeviceAdvertiser;
class QFDeviceSession;
class QFDeviceStore;
class QMessageBox;
class QWidget;

inline const QString kServiceName = QStringLiteral("_kelvano._tcp");
// Posted, with the handler as sender, once a received movie is a document.
inline const QString kRefreshBrowser = QStringLiteral("RefreshBrowser");

// Makes the main application reachable for the phone application on the
// local network and takes in what the phone sends: it publishes the computer
// as "1.0-sup-<host name>" of the type "_kelvano._tcp" (advertising side, no
// acceptance without asking), asks the user about every invitation in a sheet
// on the main window ("Reject" is the default and Escape's answer), turns an
// image record into a phone document of the library and opens it when the
// editor shows, and a received file into a movie document when it is a
// movie with a video track (else the file goes). Every connection event is a
// console line. Main thread.
class KLAppPairHandler : public QFDeviceAdvertiserDelegate,
                         public QFDeviceSessionDelegate,
                         public KLPacketInterpreterDelegate,
                         public std::enable_shared_from_this<KLAppPairHandler>
{
public:
    using WindowFinder = std::function<QWidget *()>;
    using Device = std::shared_ptr<QFRemoteDevice>;

    static inline const QString kDeviceVersion = QStringLiteral("1.0");

    // The computer is published through discovery; the invitation's sheet
    // goes on the window found (the main window by default); the clock times
    // the reading of each peer's first line.
    static std::shared_ptr<KLAppPairHandler> make(std::shared_ptr<platform::ServiceDiscovery> discovery, WindowFinder window = {},
                                                  platform::Clock &clock = platform::Clock::steady());
    ~KLAppPairHandler() override;

    void publishService();
    void stopPublish();
    // The listening port while published.
    quint16 port() const;

    void handleImageData(const QVariantMap &record) override;

private:
    KLAppPairHandler(std::shared_ptr<platform::ServiceDiscovery> discovery, WindowFinder window, platform::Clock &clock);

    void qf_beginMultipeer();
    void qf_tearDownMultipeer();
    void qf_createDevice();
    void qf_createDeviceSession();
    void qf_createAdvertiser();
    void qf_cleanupDeviceSession();
    void qf_cleanupAdvertiser();
    void qf_cleanupDevice();
    void qf_showAlertForDevice(const Device &device);
    void qf_answerInvite(qint64 response);
    void qf_removeUnfinishedDownload();
    void qf_importMovie(const QString &bundlePath, bool isMovie);

    // The advertiser's callbacks.
    void didRecieveInviteFromDevice(const Device &device) override;
    void didWithdrawInviteFromDevice(const Device &device) override;
    void didRecieveInviteFromIncompatibleDevice(const Device &device) override;
    void didFailAdvertisingWithError(const platform::Error &error) override;
    void didSucceededAdvertisingDevice(const std::shared_ptr<QFDevice> &device) override;
    void didIntitiateAutoConnectWithDevice(const Device &device) override;
    void forcedInviteAcceptOnDevice(const Device &device) override;
    // The session's.
    void didConnectDevice(const Device &device) override;
    void didDisconnectDevice(const Device &device) override;
    void didDeclineInviteForDevice(const Device &device) override;
    void didReceivePacket(const QFPacket &packet) override;
    void willInitiateDownloadingFile(std::function<void()> ready) override;
    void didFinishedDownloadingFileAtPath(const QString &path) override;

    std::shared_ptr<platform::ServiceDiscovery> mDiscovery;
    WindowFinder mWindow;
    platform::Clock &mClock;
    std::shared_ptr<QFDeviceAdvertiser> mDeviceAdvertizer;
    std::shared_ptr<QFDevice> mDevice;
    std::shared_ptr<QFDeviceSession> mDeviceSession;
    std::shared_ptr<QFDeviceStore> mDeviceStore;
    std::unique_ptr<KLPacketInterpreter> mPacketInterpreter;
    QPointer<QMessageBox> mInviteAlert;
    // The document folder the file being received goes into.
    QString mDownloadBundle;
};
