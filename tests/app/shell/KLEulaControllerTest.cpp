#include "app/shell/KLEulaController.h"

#include "shared/appservices/KLLaunchType.h"

#include <QFile>
#include <gtest/gtest.h>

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
