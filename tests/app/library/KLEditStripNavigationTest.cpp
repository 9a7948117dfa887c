/*
 * Checks the entries built for a collection menu and the arithmetic behind the previous and next
 * document buttons. Both parts call static functions with plain values, so no library, widget or
 * shared state is set up. The menu tests compare whole lists, so order, headers and tags count
 * alike; the navigation test runs one table through four functions.
 */
#include "app/library/KLCollectionMenuEntries.h"
#include "app/library/KLDocumentNavigation.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

QVariantMap collection(const QString &key, const QString &name, qint64 type)
{
    return { { kCollectionKey, key }, { kCollectionNameKey, name }, { kCollectionTypeKey, type } };
}

using Entries = QList<KLCollectionMenuEntry>;

TEST(KLCollectionMenuEntries, SectionsFollowTheDisplayListUnderTheirHeaders)
{
    const QList<QVariantMap> collections {
        collection("L1", "All Images", kLibraryCollectionType),
        collection("U1", "Trip", kUserCollectionType),
        collection("T", "Trash", kTrashCollectionType),
        collection("S1", "Today", kSmartCollectionType),
        collection("L2", "All Videos", kLibraryCollectionType),
        collection("S2", "Hidden", kSmartCollectionType),
        collection("Q", "Search", 16),
        collection("U2", "Work", kUserCollectionType),
    };
    // Headers carry negative tags and no key, collections carry tag 0 and their key. L2 comes
    // after U1 in the input yet is listed under Library, because entries are grouped by type and
    // keep their input order only within a section. S2 is left out as its key is not in the list
    // passed in, and neither the trash nor type 16 gets an entry.
    const Entries expected {
        { -1, "Library", {} },
        { 0, "All Images", "L1" },
        { 0, "All Videos", "L2" },
        { -2, "Smart Collections", {} },
        { 0, "Today", "S1" },
        { -3, "Collections", {} },
        { 0, "Trip", "U1" },
        { 0, "Work", "U2" },
    };
    EXPECT_EQ(KLCollectionMenuEntries::build(collections, { "S1" }), expected);
}

TEST(KLCollectionMenuEntries, EmptySectionsLoseTheirHeaders)
{
    const QList<QVariantMap> collections { collection("S1", "Today", kSmartCollectionType),
                                           collection("U1", "Trip", kUserCollectionType) };
    EXPECT_EQ(KLCollectionMenuEntries::build(collections, {}),
              (Entries { { -3, "Collections", {} }, { 0, "Trip", "U1" } }));
    EXPECT_TRUE(KLCollectionMenuEntries::build({ collection("T", "Trash", kTrashCollectionType) }, {}).isEmpty());
}

TEST(KLDocumentNavigation, ButtonsFollowTheActiveDocument)
{
    struct Case
    {
        bool input;
        qint64 active;
        qint64 count;
        bool previous;
        bool next;
        qint64 previousIndex;
        qint64 nextIndex;
    };
    // The index functions don't take the input flag, so an index is returned even where its button
    // is disabled: active 2 of 3 disables next, yet nextIndex wraps to 0. A count of 0 gives -1
    // for both.
    const Case cases[] = {
        { true, -1, 3, false, true, 0, 0 }, // no active document: next opens the first
        { true, 0, 3, false, true, 0, 1 },
        { true, 1, 3, true, true, 0, 2 },
        { true, 2, 3, true, false, 1, 0 }, // after the last comes the first again
        { true, -1, 0, false, false, -1, -1 },
        { true, 0, 1, false, false, 0, 0 },
        { false, 1, 3, false, false, 0, 2 }, // a search result is shown
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << ' ' << c.active << '/' << c.count);
        EXPECT_EQ(KLDocumentNavigation::isPreviousEnabled(c.input, c.active, c.count), c.previous);
        EXPECT_EQ(KLDocumentNavigation::isNextEnabled(c.input, c.active, c.count), c.next);
        EXPECT_EQ(KLDocumentNavigation::previousIndex(c.active, c.count), c.previousIndex);
        EXPECT_EQ(KLDocumentNavigation::nextIndex(c.active, c.count), c.nextIndex);
    }
}

} // namespace
