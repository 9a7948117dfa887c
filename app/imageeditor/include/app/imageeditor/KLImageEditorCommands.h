#pragma once

#include <QString>

#include <functional>
#include <memory>

class KLImageDocument;
class KLImageEditActionsManager;

inline const QString kActivateToolActionNotification = QStringLiteral("ActivateToolActionNotification");
inline const QString kActivateToolActionType = QStringLiteral("ActivateToolActionType");

// The image editor's numbered commands, as menus, the top bar and the
// property bar ask for them: each builds a fresh command on the session's
// selection and the document, asks it whether it may run, and runs it.
//
// Annotation actions: 0 flip horizontally, 1 flip vertically, 2 lock,
// 3 unlock (the selection decides which of the two runs), 4 one step
// forward, 5 one step back, 6 align (run with handleAnnotationAlignmentAction).
// Document content edits: 0 clear annotations, 1 revert to original,
// 2 flatten, 3 cut, 4 delete, 5 paste, 6 duplicate.
class KLImageEditorCommands
{
public:
    enum AnnotationAction : int { kFlipHorizontal = 0,
                                  kFlipVertical = 1,
                                  kLock = 2,
                                  kUnlock = 3,
                                  kFrontLayer = 4,
                                  kBackLayer = 5,
                                  kAlign = 6 };
    enum ContentEditAction : int { kClearAnnotations = 0,
                                   kRevertToOriginal = 1,
                                   kFlatten = 2,
                                   kCut = 3,
                                   kDelete = 4,
                                   kPaste = 5,
                                   kDuplicate = 6 };

    KLImageEditorCommands(std::shared_ptr<KLImageEditActionsManager> session, std::shared_ptr<KLImageDocument> document);

    bool shouldEnableAnnotationAction(int type) const;
    void handleAnnotationAction(int type) const;
    void handleAnnotationAlignmentAction(int alignmentType) const;
    bool shouldEnableDocumentContentEditAction(int type) const;
    // Sends pending text first (the caller's concludePendingEditing).
    void handleDocumentContentEditAction(int type) const;
    // Whether text is being edited in place (clear waits for it).
    void setTextEditingQuery(std::function<bool()> query) { mIsEditingText = std::move(query); }

private:
    void revertToOriginal() const;
    void flatten() const;
    // Editing goes on with the tool it had, after a command that ended in nothing.
    static void restartSession(const std::shared_ptr<KLImageEditActionsManager> &session, quint64 tool);

    std::shared_ptr<KLImageEditActionsManager> mSession;
    std::shared_ptr<KLImageDocument> mDocument;
    std::function<bool()> mIsEditingText;
};
