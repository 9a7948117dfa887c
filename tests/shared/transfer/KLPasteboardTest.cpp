// The program's own pasteboard: lists only under declared types, a new
// declaration clears every list, the second store survives it, and another
// program's copy takes the lists away.
#include "shared/transfer/KLPasteboard.h"

#include "platform/pasteboard/Pasteboard.h"

#include "testsupport/OtherProgramClipboard.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

const QString kA = QStringLiteral("KelvanoDocumentType");
const QString kB = QStringLiteral("KelvanoImageAnnotationType");

} // namespace

TEST(KLPasteboard, ListsAreKeptOnlyUnderDeclaredTypesAndEveryDeclarationStartsAfresh)
{
    // One object serves the whole process, so each test declares its own types first instead of
    // relying on what an earlier one left.
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    pasteboard.declareTypes({ kA });
    // The write is dropped without an error because only kA is declared.
    pasteboard.setPropertyList({ QStringLiteral("b") }, kB);
    EXPECT_FALSE(pasteboard.holdsPropertyListForType(kB));
    EXPECT_TRUE(pasteboard.propertyListForType(kB).isEmpty());

    pasteboard.declareTypes({ kA, kB });
    QVariantList written { QStringLiteral("one") };
    pasteboard.setPropertyList(written, kA);
    pasteboard.setPropertyList({ QStringLiteral("two") }, kB);
    // Changes the caller's list after the write; the stored one must not follow.
    written.append(QStringLiteral("later"));
    EXPECT_EQ(pasteboard.propertyListForType(kA), QVariantList { QStringLiteral("one") }) << "a copy of the list is kept";
    EXPECT_TRUE(platform::Pasteboard::generalPasteboard().types().contains(kA)) << "the general pasteboard names it";

    // Declaring kA again also drops the list it already had, not just that of the type left out.
    pasteboard.declareTypes({ kA });
    EXPECT_FALSE(pasteboard.holdsPropertyListForType(kA));
    EXPECT_FALSE(pasteboard.holdsPropertyListForType(kB));
    EXPECT_EQ(pasteboard.declaredTypes(), QStringList { kA });

    pasteboard.setPropertyList({ QStringLiteral("three") }, kA);
    // Clears the lists only, whereas a new declaration replaces the types too.
    pasteboard.clearPasteboard();
    EXPECT_FALSE(pasteboard.holdsPropertyListForType(kA));
    EXPECT_TRUE(pasteboard.isValidPasteboardType(kA)) << "the declared types stay";
}

TEST(KLPasteboard, ASingleObjectOutlivesDeclarationsUntilItIsRemoved)
{
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    pasteboard.addPasteBoardData(42, kB);
    // kB is not among these types, yet its single object stays: this store does not depend on
    // declarations.
    pasteboard.declareTypes({ kA });
    EXPECT_EQ(pasteboard.pasteBoardDataOfType(kB), QVariant(42));
    pasteboard.removePasteboardData(kB);
    // A missing object reads as an invalid QVariant.
    EXPECT_FALSE(pasteboard.pasteBoardDataOfType(kB).isValid());
    EXPECT_EQ(&pasteboard, &KLPasteboard::pasteboard());
}

TEST(KLPasteboard, AnotherProgramsCopyTakesTheListsAway)
{
    // The other program copies through the X11 clipboard, which Qt shares with it only on the xcb
    // platform.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    pasteboard.declareTypes({ kA });
    pasteboard.setPropertyList({ QStringLiteral("document") }, kA);
    // Without a list in place first, its absence further down would prove nothing.
    ASSERT_TRUE(pasteboard.holdsPropertyListForType(kA));

    ASSERT_TRUE(testsupport::OtherProgramClipboard::copyText("another program's text"));
    EXPECT_FALSE(pasteboard.holdsPropertyListForType(kA));
    // Here the declared types go as well, unlike after clearPasteboard().
    EXPECT_TRUE(pasteboard.declaredTypes().isEmpty());
    EXPECT_FALSE(platform::Pasteboard::generalPasteboard().types().contains(kA));
    EXPECT_EQ(platform::Pasteboard::generalPasteboard().stringForType(QStringLiteral("text/plain")),
              QStringLiteral("another program's text"));
}
