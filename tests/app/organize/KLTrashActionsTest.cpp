// The trash's commands on a real library: the confirmation and its check
// box, emptying, deleting the selection, restoring, and a failing library
// shown on the error sheet before the caller hears of it.
#include "LibraryTestSupport.h"
#include "OrganizeTestApplication.h"

#include "app/organize/KLTrashDeleteAction.h"
#include "app/organize/KLTrashRestoreAction.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <optional>

using namespace librarytests;

namespace {

// Each test starts with two captures in the trash, their keys in the order they were added, so
// keys.first() is "One". The stored answer about the confirmation is removed before and after,
// because a 1 left behind would keep the sheet from showing in a later test.
class TrashActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KLUserDefaults::removeObjectForKey(kEmptyTrashShowMessage);
        for (const QString &name : { QStringLiteral("One"), QStringLiteral("Two") }) {
            const auto document = library.addCapture(name);
            keys.append(document->documentKey());
        }
        // Deleting from "All Images" moves the documents to the trash and does not erase them,
        // which gives the tests their starting count of 2.
        library.organizer().optionDeleteDocumentForKeys(keys, library.collectionKey(QStringLiteral("All Images")));
        settle();
    }
    void TearDown() override { KLUserDefaults::removeObjectForKey(kEmptyTrashShowMessage); }

    qsizetype trashCount()
    {
        return library.organizer().documentKeysOfCollection(library.collectionKey(QStringLiteral("Trash"))).size();
    }
    // The optional separates three outcomes: empty while nobody has answered, then true or false.
    // The lambda holds a reference, so the result must outlive the action, which may answer only
    // after a sheet is closed.
    KLTrashDeleteAction::Completion recordInto(std::optional<bool> &result)
    {
        return [&result](bool done) { result = done; };
    }

    TestLibrary library;
    SheetWindow window;
    QStringList keys;
};

} // namespace

TEST_F(TrashActionsTest, TheConfirmationRemembersItsCheckBoxAndCancelKeepsTheTrash)
{
    ASSERT_TRUE(KLTrashDeleteAction::canExecute());
    std::optional<bool> result;
    // The test keeps no pointer to the action, yet the answer arrives after the sheet is pressed,
    // so the action has to stay alive by itself until then.
    std::make_shared<KLTrashDeleteAction>()->executeEmptyTrashActionWithCompletionHandler(recordInto(result));
    QMessageBox *sheet = window.sheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->checkBox(), nullptr);
    EXPECT_FALSE(sheet->checkBox()->isChecked());
    sheet->checkBox()->setChecked(true);
    // Response 1001 cancels. The tick is stored all the same: the caller hears false, both
    // documents stay, and the default becomes 1.
    window.press(1001);
    EXPECT_EQ(result, false);
    EXPECT_EQ(trashCount(), 2);
    EXPECT_EQ(KLUserDefaults::integerForKey(kEmptyTrashShowMessage), 1);

    // Without asking now: the selection goes at once.
    KLEngine::sharedEngine().setSelectedDocuments({ keys.first() });
    // Cleared so that the false from the cancelled run cannot be taken for an answer to the next
    // one.
    result.reset();
    std::make_shared<KLTrashDeleteAction>()->executeDeleteSelectionWithCompletionHandler(recordInto(result));
    EXPECT_EQ(window.sheet(), nullptr);
    EXPECT_EQ(result, true);
    EXPECT_EQ(trashCount(), 1);
}

TEST_F(TrashActionsTest, OkEmptiesTheTrashAndAnEmptyTrashDoesNothing)
{
    std::optional<bool> result;
    std::make_shared<KLTrashDeleteAction>()->executeEmptyTrashActionWithCompletionHandler(recordInto(result));
    window.press(1000);
    EXPECT_EQ(result, true);
    EXPECT_EQ(trashCount(), 0);
    EXPECT_FALSE(KLTrashDeleteAction::canExecute());

    result.reset();
    std::make_shared<KLTrashDeleteAction>()->executeEmptyTrashActionWithCompletionHandler(recordInto(result));
    EXPECT_EQ(window.sheet(), nullptr);
    // With nothing to delete the completion is not called at all, so a caller must not wait for
    // it.
    EXPECT_FALSE(result.has_value());
}

TEST_F(TrashActionsTest, ALibraryFailureIsShownAndThenTheCallerHearsNo)
{
    ASSERT_TRUE(library.executeSQL(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Documents BEGIN SELECT RAISE(ABORT, 'no'); END")));
    // A stored 1 skips the confirmation, so the sheet that shows next is the error sheet.
    KLUserDefaults::setObject(qint64(1), kEmptyTrashShowMessage);
    std::optional<bool> result;
    std::make_shared<KLTrashDeleteAction>()->executeEmptyTrashActionWithCompletionHandler(recordInto(result));
    ASSERT_NE(window.sheet(), nullptr);
    // The answer is held back while the error sheet is up and comes as false once it is closed.
    EXPECT_FALSE(result.has_value());
    window.press(1000);
    EXPECT_EQ(result, false);
    EXPECT_EQ(trashCount(), 2);
}

TEST_F(TrashActionsTest, RestoringTheSelectionOrAllAnswersAtOnce)
{
    KLEngine::sharedEngine().setSelectedDocuments({ keys.first() });
    std::optional<bool> result;
    std::make_shared<KLTrashRestoreAction>()->executeActionOnSelectedDocumentWithCompletionHandler(recordInto(result));
    EXPECT_EQ(result, true);
    EXPECT_EQ(trashCount(), 1);
    result.reset();
    // No selection is set again: this call restores whatever is left, taking the count from 1 to
    // 0.
    std::make_shared<KLTrashRestoreAction>()->executeActionWithCompletionHandler(recordInto(result));
    EXPECT_EQ(result, true);
    EXPECT_EQ(trashCount(), 0);
    EXPECT_EQ(window.sheet(), nullptr);
}
