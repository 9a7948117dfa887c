#include "shared/appservices/KLActionItemValidator.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct OtherProgram : KLOtherProgram
{
    bool modal = false;
    bool sheet = false;
    bool tutorial = false;
    bool hasModalWindow() const override { return modal; }
    bool hasAttachedSheet() const override { return sheet; }
    bool tutorialMode() const override { return tutorial; }
};

struct MainLayout : KLMainLayout
{
    bool sheet = false;
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return sheet; }
};

// Puts the status, the registry and the validator back as the test found them.
class KLActionItemValidatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KLAppServices::appServices().registerServiceObject(other, kProxyService);
        KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService);
    }
    void TearDown() override
    {
        KLAppServices::appServices().unregisterService(kProxyService);
        KLAppServices::appServices().unregisterService(kMainLayoutService);
        KLAppStatus &status = KLAppStatus::appStatus();
        status.setLaunchStageQuery({});
        status.setTutorialMode(false);
        validator->setMenuEnabledQuery({});
    }

    std::shared_ptr<OtherProgram> other = std::make_shared<OtherProgram>();
    std::shared_ptr<MainLayout> layout = std::make_shared<MainLayout>();
    std::shared_ptr<KLActionItemValidator> validator = KLActionItemValidator::actionItemValidator();
};

} // namespace

TEST_F(KLActionItemValidatorTest, IsOneServiceRegisteredUnderItsKey)
{
    EXPECT_EQ(KLActionItemValidator::actionItemValidator(), validator);
    EXPECT_EQ(KLAppServices::appServices().serviceForKey<KLActionItemValidator>(kActionItemValidatorService),
              validator);
}

TEST_F(KLActionItemValidatorTest, AllowsActionsOnlyWhenNothingHoldsThemBack)
{
    KLAppStatus &status = KLAppStatus::appStatus();
    const struct
    {
        const char *condition;
        std::function<void()> apply;
        std::function<void()> undo;
    } holds[] = {
        { "launch not complete", [&] { status.setLaunchStageQuery([] { return false; }); },
          [&] { status.setLaunchStageQuery({}); } },
        { "menus off", [&] { validator->setMenuEnabledQuery([] { return false; }); },
          [&] { validator->setMenuEnabledQuery({}); } },
        { "tutorial here", [&] { status.setTutorialMode(true); }, [&] { status.setTutorialMode(false); } },
        { "tutorial in the other program", [&] { other->tutorial = true; }, [&] { other->tutorial = false; } },
        { "modal window in the other program", [&] { other->modal = true; }, [&] { other->modal = false; } },
        { "sheet on the main window", [&] { layout->sheet = true; }, [&] { layout->sheet = false; } },
        { "sheet in the other program", [&] { other->sheet = true; }, [&] { other->sheet = false; } },
    };
    ASSERT_TRUE(validator->shouldValidateActionItems());
    for (const auto &hold : holds) {
        hold.apply();
        EXPECT_FALSE(validator->shouldValidateActionItems()) << hold.condition;
        hold.undo();
        EXPECT_TRUE(validator->shouldValidateActionItems()) << hold.condition;
    }
}

TEST_F(KLActionItemValidatorTest, AModalWindowOfThisProgramHoldsActionsBack)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(validator->shouldValidateActionItems());
    dialog.hide();
    EXPECT_TRUE(validator->shouldValidateActionItems());
}

TEST_F(KLActionItemValidatorTest, WithoutTheLinkOnlyThisProgramsStateCounts)
{
    KLAppServices::appServices().unregisterService(kProxyService);
    other->tutorial = true;
    other->modal = true;
    EXPECT_TRUE(validator->shouldValidateActionItems());
}

TEST_F(KLActionItemValidatorTest, AnnouncesActionsAllowedAgainOnlyWhenTheyAre)
{
    int announced = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kActionItemValidateONNotification, [&](const platform::Notification &) { ++announced; });
    KLAppStatus &status = KLAppStatus::appStatus();

    // Before the launch completes, nothing is allowed and nothing announced.
    status.setLaunchStageQuery([] { return false; });
    platform::NotificationCenter::defaultCenter().post(kModalStatusEndNotification);
    EXPECT_EQ(announced, 0);

    status.setLaunchStageQuery([] { return true; });
    for (const QString &name : { kModalStatusEndNotification, kWindowDidEndSheetNotification })
        platform::NotificationCenter::defaultCenter().post(name);
    EXPECT_EQ(announced, 2);

    // A tutorial that starts announces nothing; its end does.
    status.setTutorialMode(true);
    EXPECT_EQ(announced, 2);
    status.setTutorialMode(false);
    EXPECT_EQ(announced, 3);
}
