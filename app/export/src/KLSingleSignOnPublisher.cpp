#include "app/export/KLSingleSignOnPublisher.h"

#include "KLExportAreaLog.h"
#include "KLExportStrings.h"

#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "platform/system/InstalledApplications.h"
#include "platform/system/ProcessLauncher.h"

#include <QFileInfo>

namespace {

const QString kMailtoHandlerType = QStringLiteral("x-scheme-handler/mailto");
const QString kSharingErrorDomain = QStringLiteral("KLSingleSignOnPublisherErrorDomain");

enum SharingErrorCode : qint64 {
    kNoMailProgramError = 1,
    kServiceMissingError = 2,
};

platform::Error sharingError(SharingErrorCode code, const QString &description)
{
    return platform::Error(kSharingErrorDomain, code, { { platform::kLocalizedDescriptionKey, description } });
}

} // namespace

KLSingleSignOnPublisher &KLSingleSignOnPublisher::sharedPublisher()
{
    static KLSingleSignOnPublisher *const publisher = new KLSingleSignOnPublisher;
    return *publisher;
}

bool KLSingleSignOnPublisher::hasMailProgram()
{
    const QList<platform::InstalledApplication> installed = platform::InstalledApplications::applications();
    return std::any_of(installed.cbegin(), installed.cend(), [](const platform::InstalledApplication &application) {
        return application.mimeTypes.contains(kMailtoHandlerType);
    });
}

platform::Error KLSingleSignOnPublisher::shareItems(const QVariantMap &request, int service, std::function<void()> completion)
{
    if (service != kComposeEmailService)
        return sharingError(kServiceMissingError, QStringLiteral("This desktop has no sharing service %1.").arg(service));
    if (!hasMailProgram())
        return sharingError(kNoMailProgramError, exportString(QStringLiteral("No e-mail program is set up")));
    QStringList arguments;
    for (const QVariant &path : request.value(kShareFilePathsKey).toList()) {
        // Absolute, so that no name is ever read as an option of xdg-email.
        arguments << QStringLiteral("--attach") << QFileInfo(path.toString()).absoluteFilePath();
    }
    if (platform::Error error = platform::ProcessLauncher::start(QStringLiteral("xdg-email"), arguments)) {
        qCWarning(lcExportArea).noquote() << "The mail program could not be asked:" << error.localizedDescription();
        return error;
    }
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    for (const QVariant &key : request.value(kShareDocumentKeysKey).toList()) {
        if (const auto document = organizer ? organizer->documentForKey(key.toString()) : nullptr)
            document->documentInfo().addToDocumentSharedBy(kSharedByEmail, key.toString());
    }
    if (completion)
        completion();
    return {};
}
