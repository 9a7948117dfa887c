// The main window with the library's real thumbnail browser: what the
// browser selects is what the information panel describes.
#include "MainWindowTestSupport.h"

#include "LibraryTestSupport.h"

#include "app/library/KLThumbnailBrowserPart.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/EventLoopWait.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace mainwindowtests;

namespace {

// Builds a library holding the capture Morning, puts the real browser part into the content
// factory, makes the window and activates the default collection. The tests then change the
// selection, by a creation notice or through the browser's controller, and compare the panel's
// name field with it; two of them also compare the keys the shared engine holds. The factory hook
// has to be set before makeController(), and Morning is added before the collection is activated.
// Results may arrive after a delay, so describes() lets animation time pass while it looks.
class MainWindowBrowserSelection : public testing::Test
{
protected:
    MainWindowBrowserSelection()
    {
        KLMainWindowContentFactory::shared().makeThumbnailBrowser = [this] {
            auto part = std::make_unique<KLThumbnailBrowserPart>(library.organizer());
            // The caller takes ownership of the part; this plain pointer only observes it and is
            // replaced if another browser is made.
            browser = part.get();
            return part;
        };
        morning = library.addCapture(QStringLiteral("Morning"));
        controller = makeController(parts);
        KLActiveCollectionAction::executeActivateCollection(
            library.organizer().collectionsManager().defaultCollectionKey(), nullptr);
        librarytests::settle();
    }

    // The body runs before any member is destroyed, so unfinished layout work ends while the
    // controller and the parts still exist.
    ~MainWindowBrowserSelection() override { settleLayouts(parts); }

    // The name the information panel shows (empty while it shows none).
    QString describedName() const
    {
        const KLBaseInfoController *panel = controller->infoController();
        return panel ? panel->nameField()->text() : QString();
    }

    bool describes(const QString &name)
    {
        // False if the name has not appeared by the time advanceUntil() gives up. An empty name
        // would also match when there is no panel.
        return parts.animations.advanceUntil([&] { return describedName() == name; });
    }

    // Members are destroyed in reverse order, so the fixture lets go of the controller first and
    // of the library last.
    librarytests::TestLibrary library;
    FakeParts parts;
    KLThumbnailBrowserPart *browser = nullptr;
    std::shared_ptr<KLImageDocument> morning;
    std::shared_ptr<KLMainWindowController> controller;
};

TEST_F(MainWindowBrowserSelection, ANewCaptureIsSelectedAndDescribedInTheOrganizer)
{
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(describes(QStringLiteral("Morning"))) << qPrintable(describedName());

    const auto noon = library.addCapture(QStringLiteral("Noon"));
    // The pointer is converted to its KLDocument base before it is wrapped, because a QVariant is
    // read back by the exact type stored in it.
    platform::NotificationCenter::defaultCenter().post(
        kKLDocumentCreationNotification, nullptr,
        { { kKLDocumentCreatedListKey, QVariantList { QVariant::fromValue(std::shared_ptr<KLDocument>(noon)) } } });

    EXPECT_TRUE(describes(QStringLiteral("Noon"))) << qPrintable(describedName());
    EXPECT_EQ(browser->controller().selectedDocumentKeys(), QStringList { noon->documentKey() });
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { noon->documentKey() });
}

TEST_F(MainWindowBrowserSelection, TheUsersChoiceInTheBrowserIsDescribed)
{
    const auto noon = library.addCapture(QStringLiteral("Noon"));
    browser->refresh();

    browser->controller().selectDocuments({ noon->documentKey() });
    EXPECT_TRUE(describes(QStringLiteral("Noon"))) << qPrintable(describedName());
    // Going back to the older capture shows that the panel follows the choice and not the newest
    // document.
    browser->controller().selectDocuments({ morning->documentKey() });
    EXPECT_TRUE(describes(QStringLiteral("Morning"))) << qPrintable(describedName());
    EXPECT_FALSE(controller->infoController()->areMultipleItemsSelected());
    // QLineEdit::setText() leaves the cursor at the end, which would scroll a long name to its
    // tail.
    EXPECT_EQ(controller->infoController()->nameField()->cursorPosition(), 0) << "a name shows from its beginning";
}

// Back in the organizer the document that was open stays selected: the
// commands of the organizer act on it, not on the first of the collection.
TEST_F(MainWindowBrowserSelection, BackFromTheEditorTheOpenedDocumentStaysSelected)
{
    // Noon is neither the oldest nor the newest of the three captures, so a fall back to the first
    // one would select Evening and fail the checks below.
    const auto noon = library.addCapture(QStringLiteral("Noon"));
    library.addCapture(QStringLiteral("Evening")); // the newest: shown first
    browser->refresh();
    browser->controller().selectDocuments({ noon->documentKey() });
    KLEditLayoutActivateAtcion().executeWithCompletionHandler({});
    settleLayouts(parts);
    ASSERT_EQ(controller->activeLayout(), KLMainLayout::kEditLayout);

    controller->changeLayout(KLMainLayout::kOrganizerLayout, {}, {});
    settleLayouts(parts);
    ASSERT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    EXPECT_EQ(browser->controller().selectedDocumentKeys(), QStringList { noon->documentKey() });
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { noon->documentKey() });
    EXPECT_TRUE(describes(QStringLiteral("Noon"))) << qPrintable(describedName());
}

} // namespace
