#include "app/export/KLSingleSignOnPublisher.h"

#include "KLExportAreaLog.h"
#include "KLExportStrings.h"

#include "app/publishing/KLMailClients.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "platform/system/ApplicationLauncher.h"
#include "platform/system/InstalledApplications.h"
#include "platform/system/ProcessLauncher.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kSharingErrorDomain = QStringLiteral("KLSingleSignOnPublisherErrorDomain");

enum SharingErrorCode : qint64 {
    kNoMailProgramError = 1,
    kServiceMissingError = 2,
};

platform::Error sharingError(SharingErrorCode code, const QString &description)
{
    return platform::Error(kSharingErrorDomain, code, { { platform::kLocalizedDescriptionKey, description } });
}

// A new message with the files attached, as a mailto: address: the form
// mail programs take on their command line.
QString mailtoWithAttachments(const QStringList &paths)
{
    QStringList attachments;
    for (const QString &path : paths)
        attachments << QStringLiteral("attach=") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    return QStringLiteral("mailto:?") + attachments.join(u'&');
}

// Thunderbird takes no attachments from a mailto: address; its own
// command line names them ("-compose attachment='<file URLs>'"), as
// xdg-email gives them to it. The URLs are percent-encoded whole, so that no
// name's comma or quote ends the list.
bool takesComposeOption(const QString &executable)
{
    const QString name = QFileInfo(executable).fileName();
    return name.contains(QStringLiteral("thunderbird")) || name.contains(QStringLiteral("icedove"));
}

QString composeAttachments(const QStringList &paths)
{
    QStringList urls;
    for (const QString &path : paths)
        urls << QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    return QStringLiteral("attachment='") + urls.join(u',') + u'\'';
}

// Starts the mail program the user chose, or the desktop's.
platform::Error composeMail(qint64 client, const QStringList &paths)
{
    if (client == KLMailClients::kDesktopMailProgram) {
        QStringList arguments;
        for (const QString &path : paths)
            arguments << QStringLiteral("--attach") << path;
        return platform::ProcessLauncher::start(QStringLiteral("xdg-email"), arguments);
    }
    const auto program = KLMailClients::installedClient(client, platform::InstalledApplications::applications());
    if (!program)
        return sharingError(kNoMailProgramError, exportString(QStringLiteral("No e-mail program is set up")));
    if (const QString executable = platform::ApplicationLauncher::executable(program->desktopId); takesComposeOption(executable))
        return platform::ProcessLauncher::start(executable, { QStringLiteral("-compose"), composeAttachments(paths) });
    return platform::ApplicationLauncher::openURIs(program->desktopId, { mailtoWithAttachments(paths) });
}

} // namespace

bool KLSingleSignOnPublisher::hasMailProgram()
{
    return KLMailClients::isChosenClientInstalled();
}

platform::Error KLSingleSignOnPublisher::shareItems(const QVariantMap &request, int service, std::function<void()> completion)
{
    if (service != kComposeEmailService)
        return sharingError(kServiceMissingError, QStringLiteral("This desktop has no sharing service %1.").arg(service));
    if (!hasMailProgram())
        return sharingError(kNoMailProgramError, exportString(QStringLiteral("No e-mail program is set up")));
    QStringList paths;
    for (const QVariant &path : request.value(kShareFilePathsKey).toList()) {
        // Absolute, so that no name is ever read as an option of xdg-email.
        paths << QFileInfo(path.toString()).absoluteFilePath();
    }
    if (platform::Error error = composeMail(KLMailClients::chosenClient(), paths)) {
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
