#include "app/shell/KLEulaController.h"

#include "shared/appservices/KLLaunchType.h"

#include <QApplication>
#include <QFile>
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

TEST(KLEulaController, SavingTheAgreementTwiceLeavesTheFirstCopy)
{
    KLEulaController controller;
    ASSERT_TRUE(controller.savePDF());
    QFile saved(KLEulaController::pdfPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray first = saved.readAll();
    saved.close();
    EXPECT_TRUE(first.startsWith("%PDF"));
    EXPECT_TRUE(KLEulaController::pdfPath().endsWith(QStringLiteral("/Desktop/Pixmosa License Agreement.pdf")));

    EXPECT_FALSE(controller.savePDF());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), first);
}

// The keyboard answers as the buttons do: Return or Enter agrees; closing
// the window (its close button, Escape) declines, so that the launch never
// waits on a window that is gone.
TEST(KLEulaController, ReturnAgreesAndClosingTheWindowDeclines)
{
    const struct
    {
        const char *what;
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
        KLEulaController controller;
        std::optional<bool> answer;
        controller.handleEULAWithCompletionHandler([&](bool agreed) { answer = agreed; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        test.act(*controller.window());
        EXPECT_EQ(answer, std::optional<bool>(test.agreed));
    }
}
