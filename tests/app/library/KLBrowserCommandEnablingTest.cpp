/*
 * Checks the rules that switch the browser's menu commands on and off, using a plain struct of
 * facts instead of a running browser. The helper fills in the collection and the media on the
 * pasteboard, and the tests add counts, flags and the parent of a search before they ask for an
 * answer. Paste has a rule of its own that weighs the target collection against the copied media,
 * while the other commands go through one function that takes the command and the facts.
 */
#include "app/library/KLBrowserCommandEnabling.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

// The default image collection always gets the key "images", so a library collection counts as All
// Images here just when the caller passes that same key; "videos" gives a library collection that
// is not it. Counts, flags and parent fields keep what the struct starts with, and a test that
// depends on them must set them itself.
KLBrowserCommandFacts facts(qint64 type, const QString &key, QList<qint32> media)
{
    KLBrowserCommandFacts f;
    f.collectionType = type;
    f.collectionKey = key;
    f.defaultImageCollectionKey = QStringLiteral("images");
    f.pasteboardMediaTypes = std::move(media);
    return f;
}

// Media type 0 is an image and 1 a movie, as the paste cases below use them; 2 is the answer for a
// mix. An empty list also gives 2, so that value does not prove that there are records at all.
TEST(KLBrowserCommandEnabling, MediaTypeOfRecordsIsMixedWhenAnyDiffers)
{
    EXPECT_EQ(KLBrowserCommandEnabling::mediaTypeOfRecords({}), 2);
    EXPECT_EQ(KLBrowserCommandEnabling::mediaTypeOfRecords({ 0, 0 }), 0);
    EXPECT_EQ(KLBrowserCommandEnabling::mediaTypeOfRecords({ 1 }), 1);
    EXPECT_EQ(KLBrowserCommandEnabling::mediaTypeOfRecords({ 1, 1, 0 }), 2);
}

TEST(KLBrowserCommandEnabling, PasteFollowsTheCollectionAndTheMediaOfTheRecords)
{
    struct Case
    {
        const char *name;
        KLBrowserCommandFacts facts;
        bool expected;
    };
    // A search collection has a type and key that say nothing about what may be pasted, so the
    // answer has to come from the parent fields. The three searches share the type, the key "s"
    // and one image, and differ just in their parent.
    KLBrowserCommandFacts searchInSmart = facts(kSearchCollectionType, QStringLiteral("s"), { 0 });
    searchInSmart.parentCollectionType = kSmartCollectionType;
    KLBrowserCommandFacts searchInTrash = facts(kSearchCollectionType, QStringLiteral("s"), { 0 });
    searchInTrash.parentCollectionType = kTrashCollectionType;
    KLBrowserCommandFacts searchInImages = facts(kSearchCollectionType, QStringLiteral("s"), { 0 });
    searchInImages.parentCollectionType = kLibraryCollectionType;
    // A library parent needs its key as well as its type, because All Images and the other library
    // collections share the type and accept different media.
    searchInImages.parentCollectionKey = QStringLiteral("images");
    // One image is enough for All Images: { 0, 1 } is accepted although { 1 } alone is refused. An
    // empty pasteboard is refused even by a user collection, which otherwise takes a movie as
    // readily as an image.
    const Case cases[] = {
        { "nothing copied", facts(kUserCollectionType, QStringLiteral("u"), {}), false },
        { "user collection takes anything", facts(kUserCollectionType, QStringLiteral("u"), { 1 }), true },
        { "images into all images", facts(kLibraryCollectionType, QStringLiteral("images"), { 0, 0 }), true },
        { "movies into all images", facts(kLibraryCollectionType, QStringLiteral("images"), { 1 }), false },
        { "mix into all images", facts(kLibraryCollectionType, QStringLiteral("images"), { 0, 1 }), true },
        { "movies into all videos", facts(kLibraryCollectionType, QStringLiteral("videos"), { 1 }), true },
        { "images into all videos", facts(kLibraryCollectionType, QStringLiteral("videos"), { 0 }), false },
        { "smart collection", facts(kSmartCollectionType, QStringLiteral("m"), { 0 }), false },
        { "trash", facts(kTrashCollectionType, QStringLiteral("t"), { 0 }), false },
        { "search in a smart collection", searchInSmart, false },
        { "search in the trash", searchInTrash, false },
        { "search in all images", searchInImages, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLBrowserCommandEnabling::shouldEnablePaste(c.facts), c.expected) << c.name;
}

// The facts in f are changed step by step, so the order of the blocks matters: the redo checks at
// the end still run with three of three documents selected.
TEST(KLBrowserCommandEnabling, TableOfTheOtherCommands)
{
    KLBrowserCommandFacts f = facts(kUserCollectionType, QStringLiteral("u"), {});
    f.documentCount = 3;
    f.selectedCount = 1;
    EXPECT_TRUE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Duplicate, f));
    EXPECT_TRUE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::SelectAll, f));
    EXPECT_TRUE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Copy, f));
    // With 3 of 3 selected there is nothing left to add, and inverting would leave an empty
    // selection, so both commands go off. At 1 of 3 SelectAll was still on.
    f.selectedCount = 3;
    EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::SelectAll, f));
    EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::InvertSelection, f));

    KLBrowserCommandFacts empty = facts(kUserCollectionType, QStringLiteral("u"), {});
    EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Duplicate, empty));
    KLBrowserCommandFacts trash = facts(kTrashCollectionType, QStringLiteral("t"), {});
    trash.documentCount = 2;
    EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Duplicate, trash));
    // The copy keeps the document count of 2, so Duplicate is refused because of the trash behind
    // the search and not because the collection is empty.
    KLBrowserCommandFacts searchInTrash = trash;
    searchInTrash.collectionType = kSearchCollectionType;
    searchInTrash.parentCollectionType = kTrashCollectionType;
    EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Duplicate, searchInTrash));

    f.canRedo = true;
    EXPECT_TRUE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Redo, f));
    // canRedo is still true here; an active movie overrides it.
    f.activeDocumentIsMovie = true;
    EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Redo, f));
}

TEST(KLBrowserCommandEnabling, EverythingIsOffWhileASheetIsUp)
{
    // These facts favour the commands: a user collection with an image on the pasteboard would
    // take a paste, and 3 documents with none selected leave something to select. The sheet flag
    // alone has to win over all of that.
    KLBrowserCommandFacts f = facts(kUserCollectionType, QStringLiteral("u"), { 0 });
    f.documentCount = 3;
    f.canDelete = true;
    f.modalOrSheet = true;
    for (KLBrowserCommand command : { KLBrowserCommand::Paste, KLBrowserCommand::Delete, KLBrowserCommand::Duplicate,
                                      KLBrowserCommand::SelectAll, KLBrowserCommand::Other })
        EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(command, f));
}

} // namespace

// Copying is allowed from a smart collection but cutting is not, and the trash allows neither. A
// search answers as its parent does, which is why each of those two collections appears a second
// time as the parent of a search.
TEST(KLBrowserCommandEnabling, CopyAndCutByCollection)
{
    struct Case
    {
        const char *name;
        qint64 type;
        qint64 parentType;
        bool copy;
        bool cut;
    };
    // A parent type of 0 marks the rows that are not searches.
    const Case cases[] = {
        { "user collection", kUserCollectionType, 0, true, true },
        { "smart collection", kSmartCollectionType, 0, true, false },
        { "search in a smart collection", kSearchCollectionType, kSmartCollectionType, true, false },
        { "trash", kTrashCollectionType, 0, false, false },
        { "search in the trash", kSearchCollectionType, kTrashCollectionType, false, false },
    };
    for (const Case &c : cases) {
        KLBrowserCommandFacts f = facts(c.type, QStringLiteral("c"), {});
        f.parentCollectionType = c.parentType;
        f.documentCount = 2;
        f.selectedCount = 1;
        EXPECT_EQ(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Copy, f), c.copy) << c.name;
        EXPECT_EQ(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Cut, f), c.cut) << c.name;
        // The same facts are asked again with a clipboard task running, so the user collection,
        // where both commands were on just before, shows that the flag alone turns them off.
        f.clipboardTaskRuns = true;
        EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Copy, f)) << c.name << ", while one runs";
        EXPECT_FALSE(KLBrowserCommandEnabling::isEnabled(KLBrowserCommand::Cut, f)) << c.name << ", while one runs";
    }
}
