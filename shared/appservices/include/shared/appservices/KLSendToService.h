#pragma once

#include "shared/appservices/KLService.h"

#include <QStringList>

#include <memory>

// The send-to commands on the documents given: open them with a program of
// the send-to list of their media, attach them to a new message of the mail
// program, or write them into the send-to folder. Registered under
// "SendToCommandService" by the main application, for the menus of code that
// cannot link the export area (the image editor, the top bar). One command
// runs at a time; another asked for meanwhile is ignored. Main thread.
class KLSendToService : public KLService
{
public:
    virtual void sendToApplicationAtIndex(const QStringList &documentKeys, qsizetype index) = 0;
    virtual void sendToMail(const QStringList &documentKeys) = 0;
    virtual void sendToDesktop(const QStringList &documentKeys) = 0;
    // Whether a command runs.
    virtual bool isSending() const = 0;

    // The registered commands; null in programs without them.
    static std::shared_ptr<KLSendToService> registered();
};
