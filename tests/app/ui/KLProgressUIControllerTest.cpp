/*
 * Checks the progress sheet from its message text up to a real library build that is cancelled
 * through it. The plain tests set type, maximum and value on a controller and read the string, bar
 * and label back. The modal tests show the sheet on a window and record what the completion hears.
 * The last test lets a build task create the sheet itself, presses cancel from a timer and looks
 * at what is left on disk.
 */
#include "app/ui/KLProgressUIController.h"

#include "app/ui/KLCustomProgressIndicator.h"
#include "platform/foundation/PropertyList.h"
#include "shared/database/KLDatabaseBuildTask.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads the message without showing a sheet, so the text depends on these three values alone.
QString shownText(int type, double maximum, double value)
{
    KLProgressUIController sheet;
    sheet.setProgressType(type);
    sheet.setMaxValue(maximum);
    sheet.setCurrentValue(value);
    return sheet.progressString();
}

// A library package with document folders in "Images".
struct Package
{
    // Writes an empty Summary.plist into each document folder. The checks are EXPECT because
    // googletest's fatal assertions cannot be used in a constructor.
    explicit Package(int documents)
    {
        for (int i = 0; i < documents; ++i) {
            const QString bundle = path() + QStringLiteral("/Images/Capture %1.pixmosa").arg(i);
            EXPECT_TRUE(QDir().mkpath(bundle));
            EXPECT_TRUE(platform::PropertyList::writeFile(bundle + QStringLiteral("/Summary.plist"), QVariantMap {},
                                                          platform::PropertyList::Format::Xml)
                            .isNull());
        }
    }
    QString path() const { return mDirectory.path() + QStringLiteral("/PixmosaLibrary.libPixmosa"); }
    QString database() const { return KLDatabaseBuilder::databaseFilePath(path()); }

    // Deletes the folder and the library in it when the Package goes, so the Package has to
    // outlive the builds that use it.
    QTemporaryDir mDirectory;
};

} // namespace

TEST(KLProgressUIController, TheMessageFollowsTheTypeWithACounter)
{
    struct Case
    {
        int type;
        double maximum;
        double value;
        QString text;
    };
    // The counter shows the item in progress, the value plus one, held at the maximum: 2 of 5
    // reads 3, while 5 of 5 stays 5. The unlisted type 42 reads the same as type 3.
    const Case cases[] = {
        { 0, 5, 2, "Importing (3 of 5)" },
        { 5, 5, 5, "Building the library database (5 of 5)" }, // at the end the maximum, not one more
        { 9, 2, 0, "Packaging the library (1 of 2)" },
        { 11, 5, 2, "Updating the library database" }, // migration shows no counter
        { 3, 4, 1, "Copying (2 of 4)" },
        { 42, 4, 1, "Copying (2 of 4)" },
        { 10, 1, 0, "Pixmosa is capturing the page in the active browser (1 of 1)" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(shownText(c.type, c.maximum, c.value), c.text) << c.type;
}

TEST(KLProgressUIController, AMaximumOfTwoTakesTheSingleCounterFormat)
{
    // Both formats read the same in English; the keys differ.
    EXPECT_EQ(shownText(0, 2, 0), QStringLiteral("Importing (1 of 2)"));
    EXPECT_EQ(shownText(0, 1, 0), QStringLiteral("Importing (1 of 1)"));
}

TEST(KLProgressUIController, TheCompletionHearsOnceWhetherTheUserCancelled)
{
    struct Case
    {
        bool cancel;
    };
    for (const Case &c : { Case { true }, Case { false } }) {
        QWidget window;
        window.resize(400, 300);
        window.show();
        KLProgressUIController sheet;
        sheet.setCancellable(true);
        sheet.setMaxValue(3);
        QList<bool> heard;
        // The completion captures heard by reference and appends, so a second call would show as a
        // second entry.
        sheet.beginProgressSheetModalForWindow(&window, [&](bool cancelled) { heard.append(cancelled); });
        ASSERT_TRUE(sheet.isSheetShown());
        EXPECT_EQ(sheet.window()->parentWidget(), &window);
        EXPECT_EQ(sheet.window()->windowModality(), Qt::WindowModal);
        if (c.cancel)
            sheet.cancelButton()->click();
        // After a cancel the sheet has already ended, so these calls must change nothing. Without
        // a cancel the first one ends the sheet with false and the second must stay silent.
        sheet.endProgressSheet();
        sheet.endProgressSheet();
        EXPECT_EQ(heard, QList<bool> { c.cancel }) << c.cancel;
        EXPECT_EQ(sheet.userCancelled(), c.cancel);
        EXPECT_FALSE(sheet.isSheetShown());
    }
}

TEST(KLProgressUIController, OnlyACancellableSheetOffersCancel)
{
    for (bool cancellable : { false, true }) {
        QWidget window;
        window.show();
        KLProgressUIController sheet;
        sheet.setCancellable(cancellable);
        QList<bool> heard;
        sheet.beginProgressSheetModalForWindow(&window, [&](bool cancelled) { heard.append(cancelled); });
        EXPECT_EQ(sheet.cancelButton()->isVisible(), cancellable);
        // Escape is the cancel button, or nothing while the job cannot stop.
        QTest::keyClick(sheet.window(), Qt::Key_Escape);
        EXPECT_EQ(sheet.isSheetShown(), !cancellable);
        // The cancelled sheet reports true at once, before endProgressSheet is called below.
        EXPECT_EQ(heard, cancellable ? QList<bool> { true } : QList<bool> {});
        sheet.endProgressSheet();
    }
}

TEST(KLProgressUIController, TheBarAndTextFollowTheCurrentValue)
{
    QWidget window;
    window.show();
    KLProgressUIController sheet;
    sheet.setProgressType(5);
    sheet.setMaxValue(9);
    // An empty completion is allowed, and ending the sheet must cope with it.
    sheet.beginProgressSheetModalForWindow(&window, {});
    EXPECT_EQ(sheet.progressIndicator()->maxValue(), 9);
    // The library build sets the range once the sheet shows.
    sheet.setMaxValue(4);
    // The bar takes the value as it is, 1 of 4, while the text counts from one and says 2 of 4.
    sheet.setCurrentValue(1);
    EXPECT_EQ(sheet.progressIndicator()->doubleValue(), 1);
    EXPECT_EQ(sheet.progressIndicator()->maxValue(), 4);
    EXPECT_EQ(sheet.progressTextField()->text(), QStringLiteral("Building the library database (2 of 4)"));
    sheet.endProgressSheet();
}

TEST(KLProgressUIController, CancellingTheLibraryBuildLeavesNoDatabase)
{
    // Twenty documents give the build enough steps for the cancel to arrive before the last one.
    Package package(20);
    QWidget window;
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    KLDatabaseBuilder builder;
    // A plain pointer to a sheet that the task owns. The checks after the build still read it, so
    // the task must keep the sheet until then.
    KLProgressUIController *shown = nullptr;
    KLDatabaseBuildTask task([&]() -> std::unique_ptr<KLBuildProgressSheet> {
        auto sheet = std::make_unique<KLProgressUIController>(&window);
        shown = sheet.get();
        // The user presses cancel once the sheet is up; the build on the
        // main thread hears of it at its next step.
        QTimer::singleShot(0, &window, [&] {
            if (shown && shown->cancelButton())
                shown->cancelButton()->click();
        });
        return sheet;
    });
    int completions = 0;
    // The call returns only when the build is over, yet the zero timer needs a running event loop.
    // The build therefore has to process events between its steps, or the click would never
    // arrive.
    const platform::Error outcome = task.buildDatabaseAtPath(package.path(), builder, [&] { ++completions; });
    EXPECT_EQ(outcome.code(), KLDatabaseError::CancelledError);
    // The completion runs once for a cancelled build too.
    EXPECT_EQ(completions, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->userCancelled());
    EXPECT_LT(shown->currentValue(), 20);
    EXPECT_FALSE(shown->isSheetShown());
    EXPECT_FALSE(QFile::exists(package.database()));

    // Built again without cancelling, the library is whole.
    KLDatabaseBuildTask again(KLProgressUIController::sheetsForWindow(&window));
    // Reuses the same builder and package, so a cancelled run must leave neither in a state that
    // stops the next build.
    ASSERT_TRUE(again.buildDatabaseAtPath(package.path(), builder, {}).isNull());
    EXPECT_TRUE(QFile::exists(package.database()));
}
