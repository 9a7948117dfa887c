/*
 * Exercises the questions put to another program about its modal state, which travel over a link
 * to that program's application object. Both ends live in this process: the second serves the
 * object under kAppInstanceObjectName, and KLLinkedProgram asks through the first. Window and
 * sheet are answered by the served object, tutorial mode by the status object of this process.
 */
#include "shared/appservices/KLLinkedProgram.h"

#include "NoRoot.h"

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLAppStatus.h"

#include "platform/ipc/LinkPair.h"

#include <gtest/gtest.h>

namespace {

// The other program's application object with a modal state set by the test;
// whether it runs a tutorial is its status object's answer.
class OtherApplication : public KLAppInstance
{
public:
    void setEnabled(bool) override {}
    void setEnabledToolbar(bool) override {}
    void activateIgnoringOtherApps() override {}
    bool hasModalWindow() const override { return modal; }
    bool hasAttachedSheet() const override { return sheet; }

    bool modal = false;
    bool sheet = false;
};

} // namespace

TEST(KLLinkedProgram, AsksTheOtherProgramsApplicationObjectAndReadsNoOnceTheLinkIsGone)
{
    // Declared before the pair, so it is destroyed after the link that serves it.
    OtherApplication application;
    auto pair = platform::LinkPair::create(QStringLiteral("test.linked.first"), std::make_shared<NoRoot>(),
                                           QStringLiteral("test.linked.second"), std::make_shared<NoRoot>());
    ASSERT_TRUE(pair) << qPrintable(pair.error().localizedDescription());
    pair->secondServer().vendObject(kAppInstanceObjectName, KLAppInstance::servedProtocol().serve(application));
    // The name given here is the one protocol the object later claims to conform to.
    const KLLinkedProgram other(pair->firstToSecond(), QStringLiteral("KLCaptureProcessOwner"));

    struct Case
    {
        const char *description;
        bool modal, sheet, tutorial;
    } cases[] = {
        { "nothing up", false, false, false },
        { "a modal window", true, false, false },
        { "a sheet", false, true, false },
        { "a tutorial", false, false, true },
    };
    // One KLLinkedProgram serves all cases, so each answer has to follow the state at the time of
    // the call.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        application.modal = c.modal;
        application.sheet = c.sheet;
        KLAppStatus::appStatus().setTutorialMode(c.tutorial);
        EXPECT_EQ(other.hasModalWindow(), c.modal);
        EXPECT_EQ(other.hasAttachedSheet(), c.sheet);
        EXPECT_EQ(other.tutorialMode(), c.tutorial);
    }
    // The status object is shared by the whole process, so the mode must not stay on for later
    // tests.
    KLAppStatus::appStatus().setTutorialMode(false);
    EXPECT_TRUE(other.conformsToProtocol(QStringLiteral("KLCaptureProcessOwner")));
    EXPECT_FALSE(other.conformsToProtocol(QStringLiteral("KLCaptureAndRecordProtocol")));

    // Set to true first, so that the false below can come only from the lost link and not from the
    // application.
    application.modal = true;
    pair->secondServer().invalidate();
    EXPECT_FALSE(other.hasModalWindow()) << "a program that cannot answer shows nothing";
    EXPECT_FALSE(other.tutorialMode());
}
