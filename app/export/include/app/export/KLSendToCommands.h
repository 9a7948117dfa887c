#pragma once

#include "shared/appservices/KLSendToService.h"

#include <QWidget>

#include <functional>
#include <memory>

class KLSendToHandler;
class KLSendToDesktopTask;

// The main application's send-to commands: each runs a KLSendToHandler, or a
// KLSendToDesktopTask, kept until its completion, with its sheets on the
// window the given function answers (the main window).
class KLSendToCommands : public KLSendToService, public std::enable_shared_from_this<KLSendToCommands>
{
public:
    explicit KLSendToCommands(std::function<QWidget *()> baseWindow);
    ~KLSendToCommands() override;

    // Registers new commands under "SendToCommandService";
    // unregisterCommands takes them off again.
    static std::shared_ptr<KLSendToCommands> registerCommands(std::function<QWidget *()> baseWindow);
    static void unregisterCommands();

    void sendToApplicationAtIndex(const QStringList &documentKeys, qsizetype index) override;
    void sendToMail(const QStringList &documentKeys) override;
    void sendToDesktop(const QStringList &documentKeys) override;
    bool isSending() const override { return mHandler || mDesktopTask; }

private:
    // A new handler for the documents, kept until it completes; none while
    // a command runs.
    std::shared_ptr<KLSendToHandler> newHandler(const QStringList &documentKeys);
    // Lets go of the command on the next turn, after its own call returned.
    void commandDidEnd();

    std::function<QWidget *()> mBaseWindow;
    std::shared_ptr<KLSendToHandler> mHandler;
    std::shared_ptr<KLSendToDesktopTask> mDesktopTask;
};
