// The main menu over the program's main window as a user meets it: the
// library's real browser and the image editor the process installs answer
// and carry out its items, on a real library, in a window on an X server of
// the test's own.
#include "LibraryTestSupport.h"
#include "MainWindowOnX11.h"

#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLImageMediaEditor.h"
#include "app/library/KLThumbnailBrowserPart.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/mainwindow/KLSourceList.h"
#include "app/shell/KLMainMenu.h"

#include "app/import/KLQueuedImports.h"
#include "app/shell/KLMainProcess.h"

#include "app/publishing/KLSendToAppList.h"
#include "shared/annotations/KLPropertiesManager.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/library/KLActiveCollectionAction.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/Responder.h"

#include "testsupport/ArgumentRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::ActionItem;

// The source list with the collection commands it performs: it renames, and
// refuses to delete, the collection it shows.
class CollectionList : public KLSourceList, public platform::Responder
{
public:
    // The list gives the menu three cases to tell apart: renaming is declared and allowed,
    // deleting is declared but refused by validateMenuItem(), and duplicating is not declared at
    // all.
    CollectionList()
    {
        declareAction(QStringLiteral("renameCollection:"), [this](QObject *) { ++renamed; });
        // Declared with an empty handler so that the item finds a performer; what disables it is
        // the refusal in validation, not the lack of anyone to carry it out.
        declareAction(QStringLiteral("deleteCollection:"), [](QObject *) {});
    }
    // A parent widget may have deleted the view already. The QPointer is null in that case and the
    // delete does nothing; otherwise the view is freed here.
    ~CollectionList() override { delete mView.data(); }
    QWidget *contentView() override { return mView; }
    platform::Responder *responder() override { return this; }
    bool validateMenuItem(QAction &item) override { return ActionItem::action(&item) == u"renameCollection:"; }

    int renamed = 0;

private:
    // Made without a parent, so it belongs to the list until it is placed in a window.
    QPointer<QWidget> mView = new QWidget;
};

class MainMenuInTheMainWindow : public ::testing::Test
{
protected:
    // The order matters: the factories are replaced before the controller is made, the capture is
    // in the library before the collection is activated, and the layouts settle last, once there
    // is content to lay out.
    void SetUp() override
    {
        KLMainProcess::installEditorParts();
        mainwindowtests::markEditorToursSeen();
        KLMainWindowContentFactory::shared().makeThumbnailBrowser = [this] {
            auto part = std::make_unique<KLThumbnailBrowserPart>(library.organizer());
            // Ownership goes to the caller of the factory. The fixture keeps a plain pointer, good
            // only as long as the part itself lives.
            browser = part.get();
            return part;
        };
        KLMainWindowContentFactory::shared().makeSourceList = [this] {
            auto list = std::make_unique<CollectionList>();
            collections = list.get();
            return list;
        };
        capture = library.addCapture(QStringLiteral("Edited"));
        // The program's own menu fills the bar of the window, so the tests find their items in the
        // window's menu bar and not in a menu built apart from it.
        controller = KLMainWindowController::make([this](QMenuBar *bar) { menu.fillMenuBar(*bar); });
        window = controller->mainWindow();
        window->resize(1200, 800);
        controller->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Shows the library's default collection in the browser, so that the tests can select the
        // capture there.
        KLActiveCollectionAction::executeActivateCollection(
            library.organizer().collectionsManager().defaultCollectionKey(), nullptr);
        librarytests::settle();
        settleLayouts();
        // Null here would mean that the factory above was never called, and the tests would have
        // no browser to drive.
        ASSERT_NE(browser, nullptr);
    }

    void TearDown() override { mainwindowtests::releaseMainWindow(controller); }

    void settleLayouts() { mainwindowtests::settleLayouts(*controller); }

    // Finds an item by its action name and tag, not by its text, in the submenus as well. Where
    // several match, the first is taken; where none does, the failure is recorded and the result
    // is null.
    QAction *item(const QString &action, qint64 tag = 0) const
    {
        for (QAction *found : window->menuBar()->findChildren<QAction *>())
            if (ActionItem::action(found) == action && ActionItem::tag(found) == tag)
                return found;
        ADD_FAILURE() << "no item " << qPrintable(action);
        return nullptr;
    }

    // As the menu shows the item when it opens.
    bool enabled(const QString &action, qint64 tag = 0) const
    {
        QAction *found = item(action, tag);
        if (!found)
            return false;
        // Brings the item up to date from the window without opening a menu. This changes the item
        // itself, so its state stays as validated here until something validates it again.
        platform::MenuValidator::validate({ found }, window);
        return found->isEnabled();
    }

    // Whether the Image menu shows its Align submenu enabled as it opens.
    bool alignEnabled() const
    {
        // The submenu has no accessor of its own here, so it is reached as the parent object of
        // one of its items.
        auto *align = qobject_cast<QMenu *>(item(QStringLiteral("alignAnnotations:"))->parent());
        // The signal alone makes the menu update itself as on opening, with no popup left on the
        // screen.
        Q_EMIT menu.layerMenu()->aboutToShow();
        return align && align->menuAction()->isEnabled();
    }

    // The capture opened in the image editor, as a double click opens it.
    KLImageEditorViewController &openInTheEditor()
    {
        // The selection comes first because the action that follows is given no document: it has
        // to take the one selected in the browser.
        browser->controller().selectDocuments({ capture->documentKey() });
        KLEditLayoutActivateAtcion().executeWithCompletionHandler({});
        KLEditModeController *edit = controller->editModeController();
        // EXPECT, as the method returns a reference and an ASSERT needs a void function. The mode
        // controller may be null, so the condition checks it before asking for an editor.
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            auto *editor = edit ? dynamic_cast<KLImageMediaEditor *>(edit->mediaEditorUIController()) : nullptr;
            return editor && editor->viewController().session() && editor->viewController().document() == capture;
        }));
        settleLayouts();
        return dynamic_cast<KLImageMediaEditor *>(edit->mediaEditorUIController())->viewController();
    }

    // Adds a rectangle of 20 by 12 at (24, 16), the middle of the 48 by 32 picture, and leaves it
    // unselected; a test that needs a selection makes it itself. The returned pointer is the very
    // object given to the session, so a test can read on it what a menu item has changed.
    std::shared_ptr<KLShapeObject> addRectangle(KLImageEditorViewController &editor)
    {
        std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        shape->setSize(QSizeF(20, 12));
        shape->moveToLocation(QPointF(24, 16));
        shape->setToolId(QStringLiteral("1001"));
        // The shape gets the capture's undo manager before it joins the session.
        shape->setCurrentUndoManager(capture->undoManager());
        editor.session()->addObject(shape);
        librarytests::settle();
        return shape;
    }

    // Declared first and so destroyed last, after the controller and the parts that were made with
    // its organizer.
    librarytests::TestLibrary library;
    // Has to stay above the menu, whose constructor takes it: members are initialised in the order
    // of their declaration.
    KLQueuedImports imports;
    // The window is looked up at each call, not stored: at this point the controller is not made
    // yet, and until SetUp makes it the function answers null.
    KLMainMenu menu { [this] { return controller ? controller->mainWindow() : nullptr; }, imports };
    std::shared_ptr<KLImageDocument> capture;
    std::shared_ptr<KLMainWindowController> controller;
    QMainWindow *window = nullptr;
    KLThumbnailBrowserPart *browser = nullptr;
    CollectionList *collections = nullptr;
    TestDesktop desktop { qgetenv("DISPLAY") };
};

// Opens each menu of the menu bar in turn and photographs it over the
// window, under the name given; the menus' titles, in order.
QStringList photographMenus(QMainWindow &window, TestDesktop &desktop, const QString &layout)
{
    // Titles are gathered on the way so that the caller can compare the bars of two layouts.
    QStringList titles;
    const QList<QAction *> menus = window.menuBar()->actions();
    // The index counts every entry of the bar, also one without a menu. If entry 2 had none, the
    // files would be numbered 0, 1, 3, and each number would still tell the place in the bar.
    for (qsizetype index = 0; index < menus.size(); ++index) {
        QMenu *menu = menus.at(index)->menu();
        if (!menu)
            continue;
        window.menuBar()->setActiveAction(menus.at(index));
        EXPECT_TRUE(testsupport::processEventsUntil([menu] { return menu->isVisible(); })) << qPrintable(menu->title());
        // Takes in the menu and a strip 60 pixels high along the top of the window, so the picture
        // shows which title the menu hangs from. Both rectangles are in screen coordinates.
        const QRect shown = menu->geometry().united(QRect(window.mapToGlobal(QPoint(0, 0)), QSize(window.width(), 60)));
        const QImage shot = desktop.shownScreen(shown);
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/menu-%1-%2.png").arg(layout).arg(index)));
        EXPECT_FALSE(shot.isNull());
        titles.append(menu->title());
        menu->hide();
        // Waits until the menu is gone, or it could still be on the screen when the next one is
        // photographed.
        testsupport::processEventsUntil([menu] { return !menu->isVisible(); });
    }
    return titles;
}

// Goes through two states of the selection, then triggers an item, then puts a capture in the
// trash, and checks after each that the menu agrees with the browser.
TEST_F(MainMenuInTheMainWindow, TheLibrarysItemsFollowTheBrowserWhereverTheFocusIs)
{
    // Added after SetUp filled the browser, so the browser is refreshed before anything relies on
    // the second capture.
    const auto second = library.addCapture(QStringLiteral("Second"));
    browser->refresh();
    librarytests::settle();
    // The focus on none of the browser's views: the items still reach it.
    window->setFocus();
    const QStringList selectionItems { QStringLiteral("copy:"), QStringLiteral("delete:") };
    // Each row holds a selection and the items expected on and off with it. The copy and delete
    // items change sides: off with nothing selected, on with one capture.
    const struct
    {
        const char *context;
        QStringList selected;
        QStringList enabledItems;
        QStringList disabledItems;
    } cases[] = {
        { "nothing selected", {}, { QStringLiteral("selectAll:"), QStringLiteral("showOnlyWorkbench:") }, selectionItems },
        { "a capture selected", { capture->documentKey() }, selectionItems + QStringList { QStringLiteral("selectAll:"), QStringLiteral("showWorkbenchTools:") }, { QStringLiteral("flipHorizontal:"), QStringLiteral("zoomIn:"), QStringLiteral("emptyTrash:") } },
    };
    for (const auto &c : cases) {
        browser->controller().selectDocuments(c.selected);
        librarytests::settle();
        for (const QString &action : c.enabledItems)
            EXPECT_TRUE(enabled(action)) << c.context << ": " << qPrintable(action);
        for (const QString &action : c.disabledItems)
            EXPECT_FALSE(enabled(action)) << c.context << ": " << qPrintable(action);
    }

    // Choosing an item reaches the browser.
    browser->controller().selectDocuments({});
    item(QStringLiteral("selectAll:"))->trigger();
    const QStringList selected = browser->controller().selectedDocumentKeys();
    // Compared as sets, because the order in which the browser lists the selected keys does not
    // matter here.
    EXPECT_EQ(QSet<QString>(selected.cbegin(), selected.cend()),
              (QSet<QString> { capture->documentKey(), second->documentKey() }));

    // A capture in the trash: Empty Trash applies.
    library.organizer().optionDeleteDocumentForKey(second->documentKey());
    // Lets the deletion reach the browser before the item is validated; the same item was off in
    // the second row above, while the trash was still empty.
    librarytests::settle();
    EXPECT_TRUE(enabled(QStringLiteral("emptyTrash:")));
}

// Allowed, refused and not performed at all are checked side by side, with the focus on the window
// and not on the list.
TEST_F(MainMenuInTheMainWindow, TheCollectionItemsAreTheSourceListsToEnableAndCarryOut)
{
    ASSERT_NE(collections, nullptr);
    window->setFocus();
    EXPECT_TRUE(enabled(QStringLiteral("renameCollection:")));
    EXPECT_FALSE(enabled(QStringLiteral("deleteCollection:")));
    EXPECT_FALSE(enabled(QStringLiteral("duplicateCollection:"))) << "the list does not perform it";
    item(QStringLiteral("renameCollection:"))->trigger();
    EXPECT_EQ(collections->renamed, 1);
}

// Runs the same groups of items through two states, without an annotation and with one selected,
// and then triggers items and reads their effect from the editor and the shape.
TEST_F(MainMenuInTheMainWindow, TheEditorsImageAndViewItemsAreEnabledByTheEditorAndActOnIt)
{
    KLImageEditorViewController &editor = openInTheEditor();
    // The focus in the capture tray below the editor, where the edit layout puts it.
    window->setFocus();
    const QStringList always { QStringLiteral("resizeDocument:"), QStringLiteral("changeCanvasColor:"),
                               QStringLiteral("zoomIn:"), QStringLiteral("zoomOut:"), QStringLiteral("actualSize:"),
                               QStringLiteral("zoomToFit:"), QStringLiteral("showOnlyBrowser:"),
                               QStringLiteral("showWorkbenchCaptureTray:") };
    const QStringList withAnnotation { QStringLiteral("clearAnnotations:") };
    const QStringList withSelection { QStringLiteral("flipHorizontal:"), QStringLiteral("flipVertical:"),
                                      QStringLiteral("copy:"), QStringLiteral("delete:") };
    // The item that selects the canvas is added for this state only; the later loop makes no
    // statement about it.
    for (const QString &action : always + QStringList { QStringLiteral("selectCanvas:") })
        EXPECT_TRUE(enabled(action)) << "no annotation: " << qPrintable(action);
    for (const QString &action : withAnnotation + withSelection)
        EXPECT_FALSE(enabled(action)) << "no annotation: " << qPrintable(action);
    EXPECT_FALSE(alignEnabled()) << "no annotation";

    const std::shared_ptr<KLShapeObject> shape = addRectangle(editor);
    const auto session = editor.session();
    // Selecting is a step of its own, since adding the shape does not select it. The items in
    // withSelection are expected only after this.
    KLAnnotateSelectAction(session, session->annotationsSelectionContainer()).executeSelection({ shape });
    for (const QString &action : always + withAnnotation + withSelection)
        EXPECT_TRUE(enabled(action)) << "a selected annotation: " << qPrintable(action);
    EXPECT_TRUE(alignEnabled()) << "a selected annotation";
    EXPECT_TRUE(enabled(QStringLiteral("flattenImage:"))) << "an annotation to flatten into the picture";

    // Choosing the items acts on the editor.
    const double before = editor.imageScaleFactor();
    // The factor is read again straight after the trigger, so the zoom has to take effect at once
    // and not in a later turn of the event loop.
    item(QStringLiteral("zoomIn:"))->trigger();
    EXPECT_GT(editor.imageScaleFactor(), before);
    item(QStringLiteral("actualSize:"))->trigger();
    EXPECT_DOUBLE_EQ(editor.imageScaleFactor(), 100.0);
    // A copy, so the flip below cannot change the value it is compared with.
    const platform::AffineTransform unflipped = shape->transform();
    item(QStringLiteral("flipHorizontal:"))->trigger();
    EXPECT_NE(shape->transform(), unflipped) << "flip flips the selected annotation";
    item(QStringLiteral("clearAnnotations:"))->trigger();
    // Clearing is given time to finish before the item is validated again; with no annotation
    // left, it has to go off.
    librarytests::settle();
    EXPECT_FALSE(enabled(QStringLiteral("clearAnnotations:"))) << "the annotations are cleared";
}

// In the editor the tray's button that collapses it lies clear of the
// tray's own controls (the collections, the search field, Sort).
TEST_F(MainMenuInTheMainWindow, TheTraysCollapseButtonLiesClearOfTheTraysControls)
{
    openInTheEditor();
    // The button and the controls may have different parents, so all rectangles are brought into
    // the window's coordinates before they are compared.
    const auto inWindow = [this](const QWidget *view) { return QRect(view->mapTo(window, QPoint(0, 0)), view->size()); };
    KLMainWindowAreas &areas = *controller->areas();
    QToolButton *collapse = areas.captureTrayCollapseButton();
    ASSERT_TRUE(collapse->isVisible());
    const QRect button = inWindow(collapse);
    const QRect tray = inWindow(areas.thumbnailPlaceHolderView());
    EXPECT_TRUE(tray.contains(button));
    int controls = 0;
    // The search goes down through all levels. The collapse button must not itself be below this
    // view, or it would be compared with its own rectangle and fail.
    for (QWidget *control : areas.thumbnailPlaceHolderView()->findChildren<QWidget *>()) {
        const bool isControl = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control);
        // Hidden controls keep a geometry but cover nothing, so they are neither compared nor
        // counted.
        if (!isControl || !control->isVisible())
            continue;
        ++controls;
        EXPECT_FALSE(inWindow(control).intersects(button))
            << qPrintable(control->metaObject()->className()) << " " << qPrintable(control->objectName())
            << " lies under the collapse button";
    }
    // Guards the loop: with no visible control found, it would pass without having compared
    // anything.
    EXPECT_GE(controls, 3) << "the tray shows its controls";
}

TEST_F(MainMenuInTheMainWindow, TheZoomKeysZoomTheEditorThroughTheWindow)
{
    // The zoom items were shown off in the library.
    EXPECT_FALSE(enabled(QStringLiteral("zoomIn:")));
    // The check above also left the item disabled, which is the state the first key press has to
    // overcome.
    KLImageEditorViewController &editor = openInTheEditor();
    window->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so key presses sent
    // earlier could go unanswered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Starts at half size, away from the 100 that Ctrl+0 has to reach at the end, with room to
    // zoom both ways.
    editor.setZoomRatio(50); // per cent
    // Shift with "=" types "+": the press brings the item up to date before
    // the window system's key map matches it with Ctrl++.
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    // Reads the item directly. The helper enabled() would validate it first and so hide whether
    // the key press had done that.
    EXPECT_TRUE(item(QStringLiteral("zoomIn:"))->isEnabled()) << "Shift+Ctrl++ left Zoom In as the library had it";
    const struct
    {
        const char *keys;
        Qt::Key key;
        bool zoomsIn;
    } presses[] = { { "Ctrl++", Qt::Key_Plus, true }, { "Ctrl+-", Qt::Key_Minus, false }, { "Ctrl+=", Qt::Key_Equal, true } };
    for (const auto &press : presses) {
        // Read anew for each press, so every key is judged by its own step and not by the sum of
        // the steps before it.
        const double shown = editor.imageScaleFactor();
        QTest::keyClick(window, press.key, Qt::ControlModifier);
        if (press.zoomsIn)
            EXPECT_GT(editor.imageScaleFactor(), shown) << press.keys;
        else
            EXPECT_LT(editor.imageScaleFactor(), shown) << press.keys;
    }
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(editor.imageScaleFactor(), 100.0) << "Ctrl+0 shows the actual size";
}

} // namespace

// Share > Send To lists the programs of the image list for the selected
// capture, and the one chosen receives the capture as a file.
TEST_F(MainMenuInTheMainWindow, SendToOpensTheSelectedCaptureWithTheChosenProgram)
{
    // The recorder plays the outside program: it is announced by a desktop entry for PNG files and
    // keeps the arguments it is started with.
    const testsupport::ArgumentRecorder viewer(QStringLiteral("viewer"));
    viewer.writeDesktopEntry(QStringLiteral("pixmosa-test-viewer.desktop"), QStringLiteral("Test Viewer"), QStringLiteral("%F"),
                             { QStringLiteral("image/png") });
    // The name has to equal the one in the desktop entry just written, which is therefore there
    // first.
    KLImageSendToAppList::sendToAppList()->addApplication(QStringLiteral("Test Viewer"));
    browser->controller().selectDocuments({ capture->documentKey() });
    librarytests::settle();

    // Updates the menu as opening it would. The submenu is looked up only afterwards, by its text,
    // and an entry without a menu of its own is passed over.
    Q_EMIT menu.shareMenu()->aboutToShow();
    QMenu *sendTo = nullptr;
    for (QAction *entry : menu.shareMenu()->actions())
        if (entry->menu() && entry->text() == QStringLiteral("Send To"))
            sendTo = entry->menu();
    ASSERT_NE(sendTo, nullptr);
    EXPECT_TRUE(sendTo->menuAction()->isEnabled());
    // The submenu gets its own signal before its programs are searched, so the entries read are
    // those a user would see on opening it.
    Q_EMIT sendTo->aboutToShow();
    QAction *program = nullptr;
    for (QAction *entry : sendTo->actions())
        if (entry->text() == QStringLiteral("Test Viewer"))
            program = entry;
    ASSERT_NE(program, nullptr);
    program->trigger();
    // The program runs as a process of its own, so its arguments can be read only after it has
    // started.
    ASSERT_TRUE(viewer.waitForStart());
    const QStringList files = viewer.arguments();
    ASSERT_EQ(files.size(), 1);
    // The capture titled "Edited" arrives as Edited.png, a single argument, and the next check
    // loads that file to make sure it holds a picture.
    EXPECT_EQ(QFileInfo(files.first()).fileName(), QStringLiteral("Edited.png"));
    EXPECT_FALSE(QImage(files.first()).isNull());
}

TEST_F(MainMenuInTheMainWindow, EveryMenuOpensInTheLibraryAndInTheEditor)
{
    browser->controller().selectDocuments({ capture->documentKey() });
    librarytests::settle();
    // Taken while the library is still showing, since the same round is made again in the editor
    // and the two lists are compared.
    const QStringList inTheLibrary = photographMenus(*window, desktop, QStringLiteral("library"));
    // The sort choices: one of each group marked, drawn as radio items.
    QMenu *sort = item(QStringLiteral("sortByField:"))->associatedObjects().isEmpty()
        ? nullptr
        : qobject_cast<QMenu *>(item(QStringLiteral("sortByField:"))->associatedObjects().first());
    ASSERT_NE(sort, nullptr);
    // Opened directly at a point in the window, because the round through the bar opens only the
    // top menus and not this submenu.
    sort->popup(window->mapToGlobal(QPoint(160, 30)));
    EXPECT_TRUE(testsupport::processEventsUntil([sort] { return sort->isVisible(); }));
    desktop.shownScreen(sort->geometry()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/menu-sort.png")));
    // Counts over both groups together: one mark for the field and one for the order make 2, while
    // a group without a mark would leave 1.
    int marked = 0;
    for (QAction *choice : sort->actions())
        marked += choice->isChecked() ? 1 : 0;
    EXPECT_EQ(marked, 2) << "a field and an order";
    // Closed before the editor opens, so it does not lie over the window in the next photographs.
    sort->hide();
    openInTheEditor();
    const QStringList inTheEditor = photographMenus(*window, desktop, QStringLiteral("editor"));
    // The same titles in the same order: changing the layout may switch items on and off but must
    // not add, drop or move a menu.
    EXPECT_EQ(inTheLibrary, inTheEditor);
    EXPECT_GE(inTheLibrary.size(), 8) << qPrintable(inTheLibrary.join(u' '));
}
