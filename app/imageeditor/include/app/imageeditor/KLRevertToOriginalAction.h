#pragma once

#include <QString>

#include <functional>

class KLImageDocument;

inline const QString kRevertToOriginalShowMessageKey = QStringLiteral("RevertToOriginalshowMessage");
inline const QString kKLFlattenImageDocument = QStringLiteral("DocumnetFlatten");

// Revert to original: the active image document is made again from its
// first capture, without its annotations and its undo history, after the
// user confirmed it (unless "RevertToOriginalshowMessage" is 1). "Do not ask
// again" is stored only with a confirmed revert, and a document whose
// original cannot be read is left as it is.
class KLRevertToOriginalAction
{
public:
    struct Answer
    {
        bool revert = false;
        bool dontAskAgain = false;
    };
    using Confirmation = std::function<Answer()>;

    // An active image document whose original is on disk.
    static bool shouldRevertToOriginalEnabled();

    // The question asked before reverting; by default an alert with a
    // "do not ask again" box.
    void setConfirmation(Confirmation confirmation) { mConfirmation = std::move(confirmation); }
    // The handler hears whether the user confirmed; it is not called when
    // no question was asked.
    void executeRevertToOriginalActionWithCompletionHandler(std::function<void(bool)> completion);
    // Reverts without asking; false when the document could not be reverted.
    bool executeRevert();

private:
    static Answer askWithAlert();

    Confirmation mConfirmation;
};
