/*
 * Checks a pasteboard that keeps the program's own types in the process while sharing text with
 * the system clipboard. The tests use one general pasteboard, so each clears it first, and they go
 * through QClipboard directly to see or replace what other programs would share.
 */
#include "platform/pasteboard/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using platform::Pasteboard;

namespace {
const QString kAnnotationType = QStringLiteral("KelvanoCopiedAnnotationDrawObjectType");
const QString kText = QStringLiteral("text/plain");
} // namespace

TEST(Pasteboard, OwnTypesStayInTheProcessBesideTheSystemClipboard)
{
    Pasteboard &pasteboard = Pasteboard::generalPasteboard();
    const qint64 count = pasteboard.clearContents();
    EXPECT_EQ(pasteboard.changeCount(), count);
    const QByteArray annotation("<annotation kind=\"arrow\"/>");
    pasteboard.setData(annotation, kAnnotationType);
    pasteboard.setString(QStringLiteral("Arrow"), kText);

    EXPECT_EQ(pasteboard.dataForType(kAnnotationType), annotation);
    EXPECT_EQ(pasteboard.stringForType(kText), QStringLiteral("Arrow"));
    EXPECT_TRUE(pasteboard.types().contains(kAnnotationType));
    // The order of the request decides: "image/png" is not there, and the annotation type comes
    // before the text, so it is chosen though both are present.
    EXPECT_EQ(pasteboard.availableTypeFromArray({ QStringLiteral("image/png"), kAnnotationType, kText }),
              kAnnotationType);
    EXPECT_EQ(pasteboard.availableTypeFromArray({ QStringLiteral("image/png") }), std::nullopt);

    // Other programs see the text, never the program's own data.
    const QMimeData *system = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->text(), QStringLiteral("Arrow"));
    // Compare the bytes under every format, so that data passed on under a different name is
    // noticed too.
    for (const QString &format : system->formats())
        EXPECT_NE(system->data(format), annotation) << format.toStdString();
}

TEST(Pasteboard, ACopyElsewhereReplacesTheOwnTypes)
{
    Pasteboard &pasteboard = Pasteboard::generalPasteboard();
    pasteboard.clearContents();
    pasteboard.setData("data", kAnnotationType);
    // Taken after the own write, so that a rise can come only from the copy that follows.
    const qint64 count = pasteboard.changeCount();

    // Setting the clipboard directly bypasses the pasteboard, as a copy in another program would.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied in another program"));

    EXPECT_GT(pasteboard.changeCount(), count);
    EXPECT_TRUE(pasteboard.dataForType(kAnnotationType).isEmpty());
    EXPECT_FALSE(pasteboard.types().contains(kAnnotationType));
    EXPECT_EQ(pasteboard.stringForType(kText), QStringLiteral("copied in another program"));

    // Writing again starts a content of its own.
    pasteboard.setData("again", kAnnotationType);
    EXPECT_EQ(pasteboard.dataForType(kAnnotationType), QByteArray("again"));
    // The text from elsewhere must not be mixed into the new content.
    EXPECT_TRUE(pasteboard.stringForType(kText).isEmpty());
}

TEST(Pasteboard, ClearingEmptiesEveryType)
{
    Pasteboard &pasteboard = Pasteboard::generalPasteboard();
    pasteboard.clearContents();
    pasteboard.setData("data", kAnnotationType);
    // With two types set, clearing just one of them would leave types() non-empty.
    pasteboard.setString(QStringLiteral("text"), kText);
    pasteboard.clearContents();
    EXPECT_TRUE(pasteboard.types().isEmpty());
    EXPECT_TRUE(pasteboard.dataForType(kAnnotationType).isEmpty());
}
