#pragma once

#include "app/organize/KLOrganizeErrorHandler.h"

#include <functional>
#include <memory>

// Puts every document of the trash, or those selected in the engine, back
// into the library. The completion hears true at once on success; on a
// failure it hears false once the error sheet (type 4) has ended.
// Made with std::make_shared.
class KLTrashRestoreAction : public KLOrganizeErrorHandlerDelegate,
                             public std::enable_shared_from_this<KLTrashRestoreAction>
{
public:
    using Completion = std::function<void(bool done)>;
    static constexpr int kErrorSheetType = 4;

    static bool canExecute();

    void executeActionWithCompletionHandler(Completion completion);
    void executeActionOnSelectedDocumentWithCompletionHandler(Completion completion);

    void didEndErrorSheetWithReturnCode(qint64 returnCode, int type) override;
    QWidget *mainWindow() const override;

private:
    void finish(int result, Completion completion);

    Completion mCompletionHandler;
};
