#pragma once

#include "app/organize/KLOrganizeErrorHandler.h"

#include <functional>
#include <memory>

class QMessageBox;

// The settings key of the confirmations' check box: when set and not 0, the
// trash is emptied (or the selection deleted from it) without asking.
inline const QString kEmptyTrashShowMessage = QStringLiteral("EmptyTrashShowMessage");

// Empties the trash, or deletes the documents selected in the engine from it,
// for good: asks first (unless the user said not to), lets the organizer do
// the work and shows the error sheet (type 3) when it fails. The completion
// hears true once the command was carried out, false when it was cancelled
// or failed; with an empty trash nothing happens and it is not called.
// Made with std::make_shared: the action keeps itself while it waits.
class KLTrashDeleteAction : public KLOrganizeErrorHandlerDelegate,
                            public std::enable_shared_from_this<KLTrashDeleteAction>
{
public:
    using Completion = std::function<void(bool done)>;
    static constexpr int kErrorSheetType = 3;

    // Whether the trash holds documents.
    static bool canExecute();

    void executeEmptyTrashActionWithCompletionHandler(Completion completion);
    void executeDeleteSelectionWithCompletionHandler(Completion completion);

    void didEndErrorSheetWithReturnCode(qint64 returnCode, int type) override;
    QWidget *mainWindow() const override;

private:
    // Asks, then runs the work when the user agrees.
    void confirm(const QString &titleKey, const QString &messageKey, std::function<int()> work);
    void carryOut(const std::function<int()> &work);
    void complete(bool done);

    Completion mCompletionHandler;
};
