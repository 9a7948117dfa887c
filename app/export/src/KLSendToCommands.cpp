/*
 * Starts sends to an application, to mail or to a folder, and keeps the object doing the work
 * alive until it reports its end. A request is dropped silently while isSending() holds or when no
 * document keys are given. Both kinds of work finish in commandDidEnd, which frees the members for
 * the next send.
 */
#include "app/export/KLSendToCommands.h"

#include "app/export/KLSendToDesktopTask.h"
#include "app/export/KLSendToHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/Dispatch.h"

KLSendToCommands::KLSendToCommands(std::function<QWidget *()> baseWindow)
    : mBaseWindow(std::move(baseWindow))
{
}

KLSendToCommands::~KLSendToCommands() = default;

std::shared_ptr<KLSendToCommands> KLSendToCommands::registerCommands(std::function<QWidget *()> baseWindow)
{
    // Shared ownership is required: commandDidEnd relies on weak_from_this(), which would lock to
    // null otherwise, and the members would never be reset.
    auto commands = std::make_shared<KLSendToCommands>(std::move(baseWindow));
    KLAppServices::appServices().registerServiceObject(commands, kSendToCommandService);
    return commands;
}

void KLSendToCommands::unregisterCommands()
{
    KLAppServices::appServices().unregisterService(kSendToCommandService);
}

std::shared_ptr<KLSendToHandler> KLSendToCommands::newHandler(const QStringList &documentKeys)
{
    if (isSending() || documentKeys.isEmpty())
        return nullptr;
    mHandler = std::make_shared<KLSendToHandler>();
    mHandler->setBaseWindow(mBaseWindow ? mBaseWindow() : nullptr);
    mHandler->setSelectedDocuments(documentKeys);
    mHandler->setCompletionHandler([this] { commandDidEnd(); });
    return mHandler;
}

void KLSendToCommands::sendToApplicationAtIndex(const QStringList &documentKeys, qsizetype index)
{
    if (const std::shared_ptr<KLSendToHandler> handler = newHandler(documentKeys))
        handler->sendToAppAtIndex(index);
}

void KLSendToCommands::sendToMail(const QStringList &documentKeys)
{
    if (const std::shared_ptr<KLSendToHandler> handler = newHandler(documentKeys))
        handler->sendToMail();
}

void KLSendToCommands::sendToDesktop(const QStringList &documentKeys)
{
    if (isSending() || documentKeys.isEmpty())
        return;
    // Stored before the start because the task can call the completion before the next line
    // returns, for example when the folder is missing.
    mDesktopTask = std::make_shared<KLSendToDesktopTask>();
    mDesktopTask->sendToDesktopWithCompletionHandler(documentKeys, [this] { commandDidEnd(); });
}

void KLSendToCommands::commandDidEnd()
{
    // The callback arrives from inside the handler or task, so releasing it is handed to
    // dispatchMain instead of being done on the spot. The weak pointer turns this into a no-op if
    // the commands are gone by then.
    platform::dispatchMain([weak = weak_from_this()] {
        if (const std::shared_ptr<KLSendToCommands> self = weak.lock()) {
            self->mHandler.reset();
            self->mDesktopTask.reset();
        }
    });
}
