// The image editor's actions on the responder chain (menu items, the top
// bar, buttons) and the document-property commands they start.
#include "app/imageeditor/KLImageEditorViewController.h"

#include "KLEditorActionTags.h"

#include "app/imageeditor/KLCanvasColorChangeAction.h"
#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLImageEditorCommands.h"
#include "app/imageeditor/KLResizeCanvasAction.h"
#include "app/imageeditor/KLResizeCanvasToFitAction.h"
#include "app/imageeditor/KLResizeDocumentAction.h"

#include "app/menus/KLMenuServices.h"
#include "app/menus/KLShareMenu.h"

#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLShareService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLCanvasSelectAction.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"

#include <QAction>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
constexpr qint64 kEditorMenuInitiator = 3;
// The share menu's type of context menus.
constexpr int kContextShareMenu = 2;
constexpr quint64 kExportPreferencesPane = 4;
// Declared on the responder chain and handed to the send-to menu under this one constant, so the
// name the menu items carry and the name that is handled cannot drift apart.
const QString kSendToAction = QStringLiteral("sendToOtherApplication:");

// What the send-to and mail commands take: the document edited.
QStringList sentDocuments(const std::shared_ptr<KLImageDocument> &document)
{
    // Gives a list of one key, or an empty list when there is no document or its key is empty. The
    // menu code reads the empty list as nothing to send and disables its items.
    return document && !document->documentKey().isEmpty() ? QStringList { document->documentKey() } : QStringList();
}

// Covers Qt's rich text, plain text and single-line editors, subclasses included. A null widget
// gives false, since qobject_cast passes null through.
bool isTextView(const QWidget *widget)
{
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QLineEdit *>(widget);
}
} // namespace

// Runs from the constructor, before there is a view or a session. The closures therefore look both
// up when an action arrives and hold nothing but this. A new menu command needs its name here and,
// if it can be disabled, a rule under the same name in validateMenuItem.
void KLImageEditorViewController::declareResponderActions()
{
    using Run = std::function<void()>;
    // Several names may lead to one command: copySelectedItems: and the standard copy: both end in
    // copyItems. None of the commands in this table looks at its sender; those that do are
    // declared separately further down.
    const std::pair<QStringList, Run> items[] = {
        { { QStringLiteral("copySelectedItems:"), QStringLiteral("copy:") }, [this] { copyItems(); } },
        { { QStringLiteral("cutSelectedItems:"), QStringLiteral("cut:") }, [this] { cutItems(); } },
        { { QStringLiteral("pasteSelectedItems:"), QStringLiteral("paste:") }, [this] { pasteItems(); } },
        { { QStringLiteral("deleteSelectedItems:"), QStringLiteral("delete:") }, [this] { deleteItems(); } },
        { { QStringLiteral("duplicateSelectedItems:"), QStringLiteral("duplicate:") }, [this] { duplicateItems(); } },
        { { QStringLiteral("selectAllAnnotations:"), QStringLiteral("selectAll:") }, [this] { selectAllItems(); } },
        { { QStringLiteral("invertSelection:") }, [this] { invertSelectionItems(); } },
        { { QStringLiteral("undo:") }, [this] { performUndo(); } },
        { { QStringLiteral("redo:") }, [this] { performRedo(); } },
        { { QStringLiteral("zoomIn:") }, [this] { zoomIn(); } },
        { { QStringLiteral("zoomOut:") }, [this] { zoomOut(); } },
        { { QStringLiteral("actualSize:") }, [this] { actualSize(); } },
        { { QStringLiteral("zoomToFit:") }, [this] { zoomToFit(); } },
        { { QStringLiteral("clearAnnotations:") },
          [this] { handleDocumentContentEditAction(KLImageEditorCommands::kClearAnnotations); } },
        { { QStringLiteral("revertToOriginal:") },
          [this] { handleDocumentContentEditAction(KLImageEditorCommands::kRevertToOriginal); } },
        { { QStringLiteral("flattenImage:") }, [this] { handleDocumentContentEditAction(KLImageEditorCommands::kFlatten); } },
        { { QStringLiteral("resizeCanvas:") }, [this] { handleDocumentPropertyUpdareAction(kResizeCanvas); } },
        { { QStringLiteral("resizeCanvasToFitAnnotations:") },
          [this] { handleDocumentPropertyUpdareAction(kResizeCanvasToFit); } },
        { { QStringLiteral("resizeImage:"), QStringLiteral("resizeDocument:") }, [this] { resizeImage(); } },
        { { QStringLiteral("changeCanvasColor:") }, [this] { changeCanvasColor(); } },
        { { QStringLiteral("selectCanvas:") }, [this] { selectCanvas(); } },
        { { QStringLiteral("openPreferenceExport:") },
          [] {
              // Without a registered preference service the action does nothing. The mail and
              // send-to commands treat a missing service in the same way.
              if (const auto preferences = KLPreferenceSession::registered())
                  preferences->startSessionOnPane(kExportPreferencesPane);
          } },
        { { QStringLiteral("mail:") },
          [this] {
              if (const auto commands = KLSendToService::registered())
                  commands->sendToMail(sentDocuments(imageDocument()));
          } },
        { { QStringLiteral("enterSelectionMode:") },
          [this] { platform::NotificationCenter::defaultCenter().post(kActivateSelectToolActionNotification, this); } },
    };
    // The table is local and gone when this method returns, so the closures take their own copy of
    // run instead of a reference into it.
    for (const auto &[actions, run] : items) {
        for (const QString &action : actions)
            declareAction(action, [run = run](QObject *) { run(); });
    }
    const std::pair<QString, int> annotationActions[] = {
        { QStringLiteral("flipHorizontal:"), KLImageEditorCommands::kFlipHorizontal },
        { QStringLiteral("flipVertical:"), KLImageEditorCommands::kFlipVertical },
        { QStringLiteral("frontLayer:"), KLImageEditorCommands::kFrontLayer },
        { QStringLiteral("backLayer:"), KLImageEditorCommands::kBackLayer },
    };
    // commands() is called when the action fires, not when it is declared, so the command works on
    // the session and document of that moment.
    for (const auto &[action, type] : annotationActions)
        declareAction(action, [this, type = type](QObject *) { commands().handleAnnotationAction(type); });
    // The sender's tag chooses the number: kUnlockTag asks for unlocking, and a different tag, or
    // none that matches, for locking. Both numbers reach the same branch of
    // handleAnnotationAction, where the lock state of the selection has the last word.
    for (const QString &action : { QStringLiteral("lockAnnotation:"), QStringLiteral("updateLockState:") }) {
        declareAction(action, [this](QObject *sender) {
            commands().handleAnnotationAction(platform::ActionItem::tag(sender) == kUnlockTag
                                                  ? KLImageEditorCommands::kUnlock
                                                  : KLImageEditorCommands::kLock);
            // The lock button shows Lock or Unlock depending on the selection, so its text and tag
            // have to be brought up to date after the state has changed.
            validatePropertyBar();
        });
    }
    // The tag of the sender is the index of the chosen application, so a call without a sender
    // cannot be carried out and is dropped.
    declareAction(kSendToAction, [this](QObject *sender) {
        if (const auto commands = KLSendToService::registered(); commands && sender)
            commands->sendToApplicationAtIndex(sentDocuments(imageDocument()), platform::ActionItem::tag(sender));
    });
    // The item's tag is the alignment type itself. It uses the same numbering as the Align submenu
    // of the context menus, where 0 is Top and 7 is Centre on Canvas Vertically.
    declareAction(QStringLiteral("alignAnnotations:"), [this](QObject *sender) {
        commands().handleAnnotationAlignmentAction(int(platform::ActionItem::tag(sender)));
    });
}

// Adds two submenus that stay empty until they are opened, so their items reflect the
// applications, accounts and document of that moment. The object names set here are how
// validateSendToAndShareMenus finds the submenus again; change them in both places.
void KLImageEditorViewController::addSendToAndShareMenus(QMenu &menu)
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    menu.setToolTipsVisible(true);
    QMenu *sendTo = menu.addMenu(bundle.localizedString(QStringLiteral("Menu_SendTo")));
    sendTo->setObjectName(QStringLiteral("sendTo"));
    sendTo->setToolTipsVisible(true);
    QObject::connect(sendTo, &QMenu::aboutToShow, sendTo, [this, sendTo] {
        KLMenuServices::getSendToMenuInMenu(*sendTo, this, kSendToAction, kEditorMenuInitiator, KLMenuServices::kImageMedia);
    });
    // Mail, then the sharing accounts for the document in the editor.
    QMenu *share = menu.addMenu(bundle.localizedString(QStringLiteral("Menu_Share")));
    share->setObjectName(QStringLiteral("share"));
    // aboutToShow comes at each opening, so the old items are cleared first; without that the mail
    // and account items would pile up. The mail item's enabled state is worked out on the spot,
    // while the share items receive a function and can ask for the documents later.
    QObject::connect(share, &QMenu::aboutToShow, share, [this, share] {
        share->clear();
        KLMenuServices::addMailItem(*share, this, kEditorMenuInitiator, !sentDocuments(imageDocument()).isEmpty());
        KLShareMenu::appendItems(*share, kContextShareMenu, [this] { return sentDocuments(imageDocument()); });
    });
}

// Sending is possible when the service is registered, is not already sending and there is a
// document with a key. The method is called for all the context menus; the annotation menus lack
// these submenus, so findChild gives null and they are left as they are.
void KLImageEditorViewController::validateSendToAndShareMenus(QMenu &menu) const
{
    const auto commands = KLSendToService::registered();
    const bool canSend = commands && !commands->isSending() && !sentDocuments(imageDocument()).isEmpty();
    if (QMenu *sendTo = menu.findChild<QMenu *>(QStringLiteral("sendTo")))
        sendTo->menuAction()->setEnabled(canSend);
    // Sharing also needs a target: either mail can be sent or a share service is registered. With
    // neither, the submenu is disabled even though a document is at hand.
    if (QMenu *share = menu.findChild<QMenu *>(QStringLiteral("share")))
        share->menuAction()->setEnabled(canSend && (KLMenuServices::canSendMail(true) || KLShareService::registered()));
}

// Text still being typed is concluded first, so the command sees the finished annotation and not a
// half-edited one.
void KLImageEditorViewController::handleDocumentContentEditAction(int type)
{
    concludePendingEditing();
    commands().handleDocumentContentEditAction(type);
}

void KLImageEditorViewController::selectCanvas()
{
    if (mEditActionsSessionManager)
        mEditActionsSessionManager->executeEditAction(kCanvasSelectionTool);
}

// Text is concluded and the selection emptied before the resize command starts. The handler called
// last concludes text editing once more, which returns at once when the text box is already
// closed.
void KLImageEditorViewController::resizeImage()
{
    concludePendingEditing();
    clearSelection();
    handleDocumentPropertyUpdareAction(kResizeImage);
}

// While the keyboard focus is in a text widget and the colour panel is closed, the request is
// ignored and the typing goes on. With the panel already open the command proceeds, wherever the
// focus is. Without an editor view there is no window to ask, and the command proceeds as well.
void KLImageEditorViewController::changeCanvasColor()
{
    const QWidget *window = mEditorView ? mEditorView->window() : nullptr;
    if (window && isTextView(platform::ResponderChain::firstResponder(window))
        && !KLCanvasColorChangeAction::colorPanel().isVisible())
        return;
    handleDocumentPropertyUpdareAction(kCanvasColor);
}

void KLImageEditorViewController::afterCommandCompletes(std::function<void()> step)
{
    // Completions may come on any thread and from within the command: the
    // kept command goes on the main queue, while this controller lives.
    QMetaObject::invokeMethod(view(), std::move(step), Qt::QueuedConnection);
}

// Text editing is concluded before the type is looked at. The two resize commands and the colour
// command are kept in members until their completion comes, while fitting the canvas runs
// directly. An unknown type changes nothing beyond ending the text edit.
void KLImageEditorViewController::handleDocumentPropertyUpdareAction(int type)
{
    concludePendingEditing();
    // A command whose sheet completes later is kept until then.
    const auto runKept = [this](auto &kept, auto made) {
        // The completion handlers hold a reference to kept after this method has returned, so it
        // must name a member of the controller and not a local. The reset goes through the queue
        // because it destroys the very command whose handler is being run.
        kept = std::move(made);
        kept->executeActionWithCompletionHandler([this, &kept] {
            afterCommandCompletes([this, &kept] {
                kept.reset();
                validatePropertyBar();
            });
        });
    };
    switch (type) {
    case kResizeImage:
        if (KLResizeDocumentAction::shouldEnable())
            runKept(mResizeDocumentAction, std::make_unique<KLResizeDocumentAction>());
        break;
    case kResizeCanvas:
        if (KLResizeCanvasAction::shouldEnable())
            runKept(mResizeCanvasAction, std::make_unique<KLResizeCanvasAction>());
        break;
    // Fitting the canvas starts with an empty selection. Its action is a temporary that takes no
    // completion handler, so nothing has to be kept for it.
    case kResizeCanvasToFit:
        clearSelection();
        KLResizeCanvasToFitAction().executeAction();
        break;
    case kCanvasColor:
        // One colour command at a time; one that cannot run is not kept.
        if (mCanvasColorAction || !KLCanvasColorChangeAction::shouldEnable())
            return;
        // Stored before it is executed, so a second request arriving while the first is at work
        // finds the member set and returns. The queued reset opens the way for the next one.
        mCanvasColorAction = std::make_unique<KLCanvasColorChangeAction>();
        mCanvasColorAction->setPropertyDatasource(this);
        mCanvasColorAction->executeActionWithCompletionHandler(
            [this] { afterCommandCompletes([this] { mCanvasColorAction.reset(); }); });
        break;
    default:
        break;
    }
}

// A document of media type 1 disables whatever item is asked about. Otherwise the item's action
// name is looked up among the rules, and the rule is evaluated only for that one name.
bool KLImageEditorViewController::validateMenuItem(QAction &item)
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    if (edited && edited->documentMediaType() == 1)
        return false;
    const QString action = platform::ActionItem::action(&item);
    const KLImageEditorCommands numbered = commands();
    // The rules capture locals by reference, which holds only because the table is built and used
    // within this one call. It must not become static or a member in this form. Names that share a
    // command, such as resizeImage: and resizeDocument:, need an entry each.
    const QHash<QString, std::function<bool()>> rules {
        { QStringLiteral("revertToOriginal:"),
          [&] { return numbered.shouldEnableDocumentContentEditAction(KLImageEditorCommands::kRevertToOriginal); } },
        { QStringLiteral("clearAnnotations:"),
          [&] { return numbered.shouldEnableDocumentContentEditAction(KLImageEditorCommands::kClearAnnotations); } },
        { QStringLiteral("flattenImage:"),
          [&] { return numbered.shouldEnableDocumentContentEditAction(KLImageEditorCommands::kFlatten); } },
        { QStringLiteral("resizeCanvasToFitAnnotations:"), [] { return KLResizeCanvasToFitAction::shouldEnable(); } },
        { QStringLiteral("resizeCanvas:"), [] { return KLResizeCanvasAction::shouldEnable(); } },
        { QStringLiteral("resizeImage:"), [] { return KLResizeDocumentAction::shouldEnable(); } },
        { QStringLiteral("resizeDocument:"), [] { return KLResizeDocumentAction::shouldEnable(); } },
        { QStringLiteral("changeCanvasColor:"), [] { return KLCanvasColorChangeAction::shouldEnable(); } },
        { QStringLiteral("selectCanvas:"),
          [] { return KLImageEditActionsManager::validateEditAction(kCanvasSelectionTool); } },
        { QStringLiteral("copySelectedItems:"), [this] { return shouldEnableCopy(); } },
        { QStringLiteral("copy:"), [this] { return shouldEnableCopy(); } },
        { QStringLiteral("cutSelectedItems:"), [this] { return shouldEnableCut(); } },
        { QStringLiteral("cut:"), [this] { return shouldEnableCut(); } },
        { QStringLiteral("pasteSelectedItems:"), [this] { return shouldEnablePaste(); } },
        { QStringLiteral("paste:"), [this] { return shouldEnablePaste(); } },
        { QStringLiteral("deleteSelectedItems:"), [this] { return shouldEnableDelete(); } },
        { QStringLiteral("delete:"), [this] { return shouldEnableDelete(); } },
        { QStringLiteral("duplicateSelectedItems:"), [this] { return shouldEnableDuplicate(); } },
        { QStringLiteral("duplicate:"), [this] { return shouldEnableDuplicate(); } },
        { QStringLiteral("selectAllAnnotations:"), [this] { return shouldEnableSelectAll(); } },
        { QStringLiteral("selectAll:"), [this] { return shouldEnableSelectAll(); } },
        { QStringLiteral("invertSelection:"), [this] { return shouldEnableInvertSelection(); } },
        { QStringLiteral("undo:"), [this] { return shouldEnableUndo(); } },
        { QStringLiteral("redo:"), [this] { return shouldEnableRedo(); } },
        { QStringLiteral("zoomIn:"), [this] { return imageDocument() && isZoomInEnabled(); } },
        { QStringLiteral("zoomOut:"), [this] { return imageDocument() && isZoomOutEnabled(); } },
        { QStringLiteral("flipHorizontal:"),
          [&] { return numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kFlipHorizontal); } },
        { QStringLiteral("flipVertical:"),
          [&] { return numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kFlipVertical); } },
        { QStringLiteral("frontLayer:"),
          [&] { return numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kFrontLayer); } },
        { QStringLiteral("backLayer:"),
          [&] { return numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kBackLayer); } },
        { QStringLiteral("alignAnnotations:"),
          [&] { return numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kAlign); } },
        { QStringLiteral("lockAnnotation:"), [&] { return isLockEnabled(numbered); } },
        // The main menu's item asks for what its tag says: 3011 unlocking, any other locking.
        { QStringLiteral("updateLockState:"),
          [&] {
              return numbered.shouldEnableAnnotationAction(platform::ActionItem::tag(&item) == kUnlockTag
                                                               ? KLImageEditorCommands::kUnlock
                                                               : KLImageEditorCommands::kLock);
          } },
    };
    // A name without a rule counts as enabled. This is how actualSize:, zoomToFit: and mail: come
    // through: they are declared as actions but have no entry in the table.
    const auto rule = rules.constFind(action);
    return rule == rules.cend() || (*rule)();
}

// An item that stands for both directions is enabled if the selection can be locked or unlocked.
// It is off only when neither applies.
bool KLImageEditorViewController::isLockEnabled(const KLImageEditorCommands &numbered)
{
    return numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kLock)
        || numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kUnlock);
}
