/*
 * Sends the editor's menu commands by name along the responder chain and checks both whether they
 * are enabled and what they do to the document. The fixture starts an editing session, makes the
 * editor view first responder and adds one shape as an undo step, so the tests begin with
 * something to select and something to undo. Running and validating a command are two separate
 * helpers, each using a throwaway menu item. Where an effect leaves the editor, a recording
 * send-to service or a counting delegate takes it in.
 */
#include "EditorTestSupport.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLCanvasSelectAction.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/ArgumentRecorder.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"

#include "app/imageeditor/KLCanvasColorChangeAction.h"

#include <QAction>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>

namespace {

// Menu items reach the editor along the responder chain of its window.
class ResponderActionsTest : public editortest::ControllerFixture
{
protected:
    // The order matters: editing has to be started before the session can take the shape, and the
    // shape gets the document's undo manager before it is added, so that its creation can be
    // undone. The closing settle ends the pass, which keeps that creation apart from whatever a
    // test does next.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        controller.startEditing();
        ASSERT_TRUE(platform::ResponderChain::makeFirstResponder(controller.editorView()));
        shape = documenttests::shapeAt(QRectF(50, 50, 80, 40));
        shape->setCurrentUndoManager(document->undoManager());
        controller.session()->addObject(shape);
        documenttests::settle();
    }

    bool send(const QString &action, qint64 tag = 0)
    {
        QAction item;
        platform::ActionItem::setTag(&item, tag);
        return platform::ResponderChain::sendAction(action, &item, &window);
    }
    // Asks for the item's state without running the command. The item carries no tag, so a command
    // whose state depends on the tag needs an item of its own, as in the lock test.
    bool enabled(const QString &action)
    {
        QAction item;
        platform::ActionItem::setAction(&item, action);
        return platform::ResponderChain::validateItem(item, &window);
    }
    void selectShape()
    {
        const auto session = controller.session();
        KLAnnotateSelectAction(session, session->annotationsSelectionContainer()).executeSelection({ shape });
    }

    // Shared ownership lets a test go on reading the shape after an undo has taken it out of the
    // document.
    std::shared_ptr<KLShapeObject> shape;
};

TEST_F(ResponderActionsTest, ItemsAreEnabledByTheEditorsOwnRules)
{
    // Adding the shape leaves it selected, so the selection has to be dropped before the commands
    // that need one can be seen disabled. Undo stays enabled because of the shape's creation in
    // the set-up.
    controller.session()->removeAllSelections();
    EXPECT_FALSE(enabled(QStringLiteral("flipHorizontal:")));
    EXPECT_FALSE(enabled(QStringLiteral("copy:")));
    EXPECT_TRUE(enabled(QStringLiteral("undo:")));
    EXPECT_TRUE(enabled(QStringLiteral("resizeImage:")));
    EXPECT_TRUE(enabled(QStringLiteral("resizeCanvas:")));
    EXPECT_TRUE(enabled(QStringLiteral("changeCanvasColor:")));
    // The shape drawn can be flattened into the picture.
    EXPECT_TRUE(enabled(QStringLiteral("flattenImage:")));
    selectShape();
    for (const char *action : { "flipHorizontal:", "flipVertical:", "copy:", "cutSelectedItems:", "lockAnnotation:",
                                "deleteSelectedItems:", "duplicate:" })
        EXPECT_TRUE(enabled(QString::fromLatin1(action))) << action;
}

// The main menu's lock item asks for what its tag names: 3010 locking, 3011 unlocking.
TEST_F(ResponderActionsTest, TheLockItemIsEnabledForWhatItsTagAsks)
{
    selectShape();
    // The item is enabled just where it would change something: an unlocked shape accepts 3010 and
    // refuses 3011, a locked one the other way round.
    const struct
    {
        bool locked;
        qint64 tag;
        bool enabled;
    } cases[] = { { false, 3010, true }, { false, 3011, false }, { true, 3010, false }, { true, 3011, true } };
    for (const auto &item : cases) {
        SCOPED_TRACE(testing::Message() << (item.locked ? "locked, tag " : "unlocked, tag ") << item.tag);
        // The state is set on the shape directly, so a case does not depend on what the case
        // before it left behind.
        shape->setLockState(item.locked);
        QAction lock;
        platform::ActionItem::setAction(&lock, QStringLiteral("updateLockState:"));
        platform::ActionItem::setTag(&lock, item.tag);
        EXPECT_EQ(platform::ResponderChain::validateItem(lock, &window), item.enabled);
    }
}

TEST_F(ResponderActionsTest, TheActionsRunTheEditorsCommands)
{
    selectShape();
    // Copied before the flip, which shows as a negative width: 80 by 40 becomes -80 by 40. The
    // copy is compared again after the undo.
    const QSizeF size = shape->size();
    ASSERT_TRUE(send(QStringLiteral("flipHorizontal:")));
    EXPECT_EQ(shape->size(), QSizeF(-size.width(), size.height()));

    // The item's tag 3011 asks for unlocking, any other for locking.
    ASSERT_TRUE(send(QStringLiteral("lockAnnotation:"), 3010));
    EXPECT_TRUE(shape->isLocked());
    ASSERT_TRUE(send(QStringLiteral("updateLockState:"), 3011));
    EXPECT_FALSE(shape->isLocked());

    ASSERT_TRUE(send(QStringLiteral("selectCanvas:")));
    EXPECT_TRUE(document->getCanvasObject()->selectionState());

    int announced = 0;
    // The lambda writes to a local variable, so the observation must not outlast this test.
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kActivateSelectToolActionNotification, [&announced](const platform::Notification &) { ++announced; });
    ASSERT_TRUE(send(QStringLiteral("enterSelectionMode:")));
    EXPECT_EQ(announced, 1);

    // The commands of one pass are one undo step; the shape's creation the one before.
    const qsizetype count = document->annotations().size();
    // Ends the pass that holds the flip and the lock changes. The first undo then takes them back
    // together and the width is positive again; the second removes the shape, hence one annotation
    // fewer.
    documenttests::settle();
    ASSERT_TRUE(send(QStringLiteral("undo:")));
    EXPECT_EQ(shape->size(), size);
    ASSERT_TRUE(send(QStringLiteral("undo:")));
    EXPECT_EQ(document->annotations().size(), count - 1);
}

// While text is typed in a field the colour item leaves the panel closed,
// unless it is open already.
TEST_F(ResponderActionsTest, TheCanvasColourWaitsWhileTextIsTyped)
{
    // A field inside the editor's own view, so that the editor is on the chain.
    QLineEdit field(controller.editorContainerView());
    field.show();
    ASSERT_TRUE(platform::ResponderChain::makeFirstResponder(&field));
    // The command counts as handled, so sending it gives true, yet no colour action is made. Once
    // the editor view is first responder again, the same command makes one.
    ASSERT_TRUE(send(QStringLiteral("changeCanvasColor:")));
    EXPECT_FALSE(controller.canvasColorAction());
    EXPECT_FALSE(KLCanvasColorChangeAction::colorPanel().isVisible());
    platform::ResponderChain::makeFirstResponder(controller.editorView());
    ASSERT_TRUE(send(QStringLiteral("changeCanvasColor:")));
    EXPECT_TRUE(controller.canvasColorAction());
    // The panel is reached through the class and not through this controller, so it is closed
    // here; a later test that expects it hidden would otherwise find it open.
    KLCanvasColorChangeAction::colorPanel().close();
}

// The program's send-to commands, as the editor reaches them.
class RecordingSendTo : public KLSendToService
{
public:
    // Writes the call as one line of text: index 3 with the keys a and b gives "application 3
    // a,b".
    void sendToApplicationAtIndex(const QStringList &keys, qsizetype index) override
    {
        calls << QStringLiteral("application %1 %2").arg(index).arg(keys.join(u','));
    }
    void sendToMail(const QStringList &keys) override { calls << QStringLiteral("mail ") + keys.join(u','); }
    void sendToDesktop(const QStringList &) override {}
    bool isSending() const override { return false; }
    QStringList calls;
};

// The workbench menu's Send To and Share (mail) send the edited picture
// through the program's send-to commands; without them both are off.
TEST_F(ResponderActionsTest, TheWorkbenchMenuSendsThePictureOnToAProgramOrByMail)
{
    testsupport::ArgumentRecorder mailer(QStringLiteral("mailer"));
    mailer.writeDesktopEntry(QStringLiteral("pixmosa-test-mailer.desktop"), QStringLiteral("Test Mail"), QStringLiteral("%u"),
                             { QStringLiteral("x-scheme-handler/mailto") });
    // Set explicitly, so that the result does not depend on a value stored earlier.
    KLUserDefaults::setInteger(0, QStringLiteral("MailClient"));
    const QString key = QStringLiteral("EditedCaptureKey");
    controller.imageDocument()->setDocumentKey(key);
    // With an annotation selected, menuForEvent would give the menu for annotations and not the
    // workbench menu.
    controller.session()->removeAllSelections();
    QMenu *menu = controller.menuForEvent();
    ASSERT_TRUE(menu);
    QMenu *sendTo = menu->findChild<QMenu *>(QStringLiteral("sendTo"));
    QMenu *share = menu->findChild<QMenu *>(QStringLiteral("share"));
    ASSERT_TRUE(sendTo && share);
    EXPECT_FALSE(share->menuAction()->isEnabled());
    EXPECT_FALSE(sendTo->menuAction()->isEnabled());

    const auto commands = std::make_shared<RecordingSendTo>();
    KLAppServices::appServices().registerServiceObject(commands, kSendToCommandService);
    // The submenus found above are read again without a new lookup, so asking for the menu a
    // second time has to refresh those same objects in place.
    menu = controller.menuForEvent();
    EXPECT_TRUE(share->menuAction()->isEnabled());
    EXPECT_TRUE(sendTo->menuAction()->isEnabled());
    QAction application;
    // This item names the controller as its target and so does not depend on the first responder.
    // Its tag is passed on as the application's index, which is why the record reads "application
    // 3".
    platform::ActionItem::setAction(&application, QStringLiteral("sendToOtherApplication:"), &controller);
    platform::ActionItem::setTag(&application, 3);
    application.trigger();
    // Stands in for the user opening the submenu, since no menu is popped up here; its items are
    // read after this signal.
    Q_EMIT share->aboutToShow();
    ASSERT_EQ(share->actions().size(), 1);
    QAction *mail = share->actions().first();
    EXPECT_EQ(platform::ActionItem::action(mail), QStringLiteral("mail:"));
    EXPECT_TRUE(mail->isEnabled());
    mail->trigger();
    // The services are shared by the whole program, so the recorder is taken out again. Its calls
    // stay readable through the local pointer.
    KLAppServices::appServices().unregisterService(kSendToCommandService);
    EXPECT_EQ(commands->calls, QStringList({ QStringLiteral("application 3 ") + key, QStringLiteral("mail ") + key }));
}

// Counts what the controller reports to its delegate. The controller is handed a plain pointer, so
// the test sets the delegate back to null before this object goes out of scope.
class Host : public KLImageEditorViewControllerDelegate
{
public:
    void didPerformUndo() override { ++undos; }
    void didPerformRedo() override { ++redos; }
    bool shouldSupportSelectTool() const override { return true; }
    void didStartEditing() override {}
    int undos = 0;
    int redos = 0;
};

// Undo and redo tell the host; while text is typed in place they, and
// inverting the selection, are off.
TEST_F(ResponderActionsTest, UndoTellsTheHostAndWaitsWhileTextIsTyped)
{
    Host host;
    controller.setDelegate(&host);
    EXPECT_TRUE(enabled(QStringLiteral("undo:")));
    // Opening the text box is enough to turn undo off, although the history still holds a step, as
    // the check before it shows.
    ASSERT_TRUE(controller.editorView()->getTextBoxWithRect(QRectF(10, 10, 100, 30)));
    EXPECT_FALSE(controller.shouldEnableUndo());
    EXPECT_FALSE(controller.shouldEnableInvertSelection());
    controller.concludePendingEditing();
    platform::ResponderChain::makeFirstResponder(controller.editorView());

    // Counted after the text editing is concluded, so the comparison holds whatever concluding did
    // to the annotations.
    const qsizetype count = document->annotations().size();
    ASSERT_TRUE(send(QStringLiteral("undo:")));
    EXPECT_EQ(document->annotations().size(), count - 1);
    EXPECT_EQ(host.undos, 1);
    ASSERT_TRUE(send(QStringLiteral("redo:")));
    EXPECT_EQ(document->annotations().size(), count);
    EXPECT_EQ(host.redos, 1);
    controller.setDelegate(nullptr);
}

} // namespace
