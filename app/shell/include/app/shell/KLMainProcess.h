#pragma once

#include "shared/ui/KLProgramSetup.h"

#include <QStringList>
#include <memory>

class KLAppController;
class KLCaptureAndRecordProcessHandler;
class KLEngineDocumentCreator;
class KLOrganizerHandler;
class KLApplicationExt;
class KLSingleInstance;

// The process-wide objects of the main application, made by main.cpp after the
// application object and kept until the event loop ends: what every program
// sets up (KLProgramSetup), then the factory values of the settings, registered
// in the registration domain of the program's store (with the built-in
// component list and whether the virtual audio device is installed). Then the
// window pool and the one instance of
// the program for this user: a start that finds another running hands its
// arguments to it and ends (handedOver()); the first one makes the library's
// organizer, which the helper's captures reach through the document engine,
// and the application controller, which launches once the event loop runs.
//
// Without an application object (tests) only the set-up and the factory
// values are made.
class KLMainProcess
{
public:
    explicit KLMainProcess(KLApplicationExt *application = nullptr, const QStringList &arguments = {});
    ~KLMainProcess();

    // Why the program cannot run; empty when it can.
    const QString &problem() const { return mSetup.problem(); }
    // This start handed its arguments to the running program and ends.
    bool handedOver() const { return mHandedOver; }
    KLAppController *appController() const { return mAppController.get(); }
    // The edit layout's image editor and palette in the main window's
    // content factory, and the per-tool defaults their panels read.
    static void installEditorParts();

private:
    bool claimInstance(const QStringList &arguments);

    KLProgramSetup mSetup;
    bool mHandedOver = false;
    std::unique_ptr<KLSingleInstance> mInstance;
    std::unique_ptr<KLAppController> mAppController;
    std::unique_ptr<KLOrganizerHandler> mOrganizer;
    std::unique_ptr<KLEngineDocumentCreator> mDocuments;
    std::shared_ptr<KLCaptureAndRecordProcessHandler> mCaptureProcess;
};
