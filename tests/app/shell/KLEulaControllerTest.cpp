/*
 * Exercises the license agreement from the question whether it must be shown to the answer the
 * launch receives. The static checks need no window; the others open one through
 * handleEULAWithCompletionHandler(), wait until it is exposed and then act on it as a user would.
 * Saving goes through a file panel that belongs to that window and leaves the agreement
 * unanswered, while a key or closing the window delivers the answer to the handler.
 */
#include "app/shell/KLEulaController.h"

#include "shared/appservices/KLLaunchType.h"

#include <testsupport/EventLoopWait.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

TEST(KLEulaController, TheAgreementIsAskedOnAFreshInstallationAndAnUpdateOnly)
{
    EXPECT_TRUE(KLEulaController::didAgreeForEULA(KLLaunchType::SameVersion));
    EXPECT_FALSE(KLEulaController::didAgreeForEULA(KLLaunchType::Update));
    EXPECT_FALSE(KLEulaController::didAgreeForEULA(KLLaunchType::FreshInstallation));
}

TEST(KLEulaController, TheEmphasisedLineIsSizedForThreeLanguages)
{
    // Both sides are optional: a missing language stands for none being known, and a missing width
    // means that the line gets no width of its own, as for German.
    const std::pair<std::optional<QString>, std::optional<int>> cases[] = {
        { QStringLiteral("ja"), 30 },
        { QStringLiteral("zh"), 20 },
        { QStringLiteral("pt"), 76 },
        { QStringLiteral("de"), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto &[language, width] : cases)
        EXPECT_EQ(KLEulaController::importantTextFieldWidth(language), width) << qPrintable(language.value_or("none"));
}

// Save as PDF asks where, in Documents the first time and then in the folder
// of the last save, and writes there only.
TEST(KLEulaController, SavingTheAgreementAsksWhereAndRemembersTheFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder may not exist in the test's home, and a file panel can only open in a folder that
    // does.
    ASSERT_TRUE(QDir().mkpath(documents));
    QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("Agreement.pdf"));
    KLEulaController controller;
    // The answer does not matter here; the call is made to bring up the window that the panels are
    // attached to.
    controller.handleEULAWithCompletionHandler([](bool) {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));

    // savePDF() returns with the panel still open, so the panel can be looked up among the
    // window's children. The last one is the newest; null means that none was opened.
    const auto openPanel = [&] {
        controller.savePDF();
        const QList<QFileDialog *> panels = controller.window()->findChildren<QFileDialog *>();
        return panels.isEmpty() ? nullptr : panels.last();
    };
    QPointer<QFileDialog> panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(panel->directory().absolutePath(), QDir(documents).absolutePath());
    ASSERT_FALSE(panel->selectedFiles().isEmpty());
    EXPECT_TRUE(panel->selectedFiles().first().endsWith(QStringLiteral("/Pixmosa License Agreement.pdf")));
    // Opening the panel must write nothing: the suggested file appears only if the user accepts
    // it.
    EXPECT_FALSE(QFile::exists(QDir(documents).filePath(QStringLiteral("Pixmosa License Agreement.pdf"))));

    panel->selectFile(chosen);
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so the file dialog's own version still runs.
    static_cast<QDialog *>(panel.data())->accept();
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    EXPECT_FALSE(QFile::exists(QDir(desktop).filePath(QStringLiteral("Pixmosa License Agreement.pdf"))));

    // The pointer turns null once the first panel is deleted. Without this wait the old panel
    // could still be among the window's children when the next one is looked up.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return panel.isNull(); }));
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->directory().absolutePath(), QDir(elsewhere.path()).absolutePath());
    panel->reject();
}

// The keyboard answers as the buttons do: Return or Enter agrees; closing
// the window (its close button, Escape) declines, so that the launch never
// waits on a window that is gone.
TEST(KLEulaController, ReturnAgreesAndClosingTheWindowDeclines)
{
    const struct
    {
        const char *what;
        // Keys go to the widget that has the focus, as real typing would, and to the window if
        // none has it.
        std::function<void(QWidget &window)> act;
        bool agreed;
    } cases[] = {
        { "Return", [](QWidget &window) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Return); }, true },
        { "Enter", [](QWidget &window) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Enter, Qt::KeypadModifier); }, true },
        { "Escape", [](QWidget &window) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape); }, false },
        { "the close button", [](QWidget &window) { window.close(); }, false },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.what);
        // Each case gets a controller of its own, since an answer ends the use of its window.
        KLEulaController controller;
        // Stays empty until the handler runs, so a window that closes without answering fails the
        // test and is not taken for a refusal.
        std::optional<bool> answer;
        controller.handleEULAWithCompletionHandler([&](bool agreed) { answer = agreed; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        test.act(*controller.window());
        EXPECT_EQ(answer, std::optional<bool>(test.agreed));
    }
}
