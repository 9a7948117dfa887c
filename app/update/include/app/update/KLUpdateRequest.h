#pragma once

#include "QFAppUpdater/QFSignatureVerifier.h"
#include "QFRequest/QFBaseRequest.h"

#include <QString>
#include <QUrl>

#include <memory>

class QFDownloader;

// A request that downloads one file of the update service into the private
// update folder, verified like every download: stage 0 the update
// information ("UpdateURL" of the bundle's "KLSoftwareUpdate.plist", kept as
// "KLApplicationUpdate.plist"), stage 1 the program's archive (its name with
// "zip", under "AppUpdateURL"), reporting its progress. Performed and
// cancelled on the main thread.
class KLUpdateRequest : public QFBaseRequest
{
public:
    // The addresses of the service's files ("UpdateURL", "AppUpdateURL").
    static QVariantMap bundleAddresses();

    explicit KLUpdateRequest(QString updateFolder, QVariantMap addresses = bundleAddresses(),
                             QFSignatureVerifier verifier = QFSignatureVerifier());
    ~KLUpdateRequest() override;

    int updateStage() const { return mUpdateStage; }
    void setUpdateStage(int stage) { mUpdateStage = stage; }

    void performRequest() override;
    void cancelRequest() override;

    // The address and the file of the stage; empty for a stage that has none.
    QUrl stageAddress() const;
    QString stageTarget() const;

protected:
    void cleanupRequest() override;

private:
    static QString archiveName();
    void downloadURL(const QUrl &address, const QString &target);

    QString mUpdateFolder;
    QVariantMap mAddresses;
    QFSignatureVerifier mVerifier;
    int mUpdateStage = 0;
    std::unique_ptr<QFDownloader> mDownload;
};
