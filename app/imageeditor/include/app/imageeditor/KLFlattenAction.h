#pragma once

#include <QString>

#include <functional>
#include <memory>

class KLImageDocument;

// The setting: whether the Flatten command asks first.
inline const QString kFlattenPendingMsgKey = QStringLiteral("kFlattenPendingMsg");

// The Flatten command on the editor's active document: after the user
// confirmed it (unless "kFlattenPendingMsg" is off), its drawing becomes its
// picture (KLFlattenRequest), saved at once and beyond undo. Then
// "KLDocumentUpdateLayersNotification", "ActivateSelectToolActionNotification"
// and "KLDocumetnUpdateFlattenDidEndNotification" (with
// "FlattenExecutedStateKey") go out. A save that fails puts the document back
// and says so.
class KLFlattenAction
{
public:
    // The button of the question the user chose, and whether to ask again.
    struct Answer
    {
        bool flatten = false;
        bool askAgain = true;
    };
    using Confirmation = std::function<Answer()>;

    // Whether the document holds anything to flatten besides its picture.
    static bool shouldEnable(const std::shared_ptr<KLImageDocument> &document);

    // The question asked; by default the alert with its "do not ask again" box.
    void setConfirmation(Confirmation confirmation) { mConfirmation = std::move(confirmation); }
    // The completion hears whether the document was flattened.
    void executeWithCompletionHandler(const std::function<void(bool flattened)> &completion);
    // The alert: its return code (1000 for "Flatten_Ok") and the ask-again choice.
    static void putUpFlattenSheetWithCompletionHandler(const std::function<void(qint64 code, bool askAgain)> &completion);

private:
    bool flatten(const std::shared_ptr<KLImageDocument> &document);
    void postDidEnd(bool flattened);

    Confirmation mConfirmation;
};
