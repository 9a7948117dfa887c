#include "platform/ipc/LinkPair.h"

#include "LinkTestSupport.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkTrafficLog.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace linktest;

namespace {

// The two programs of the suite, each with the settings store and modal state the
// other reaches over the link.
struct End
{
    QString name;
    QVariantMap settings;
    int modalDepth = 0;
    std::shared_ptr<ScriptedObject> root = scripted();
    const LinkProxy *other = nullptr;
};

class LinkPairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOwner.name = QStringLiteral("owner");
        mHelper.name = QStringLiteral("helper");
        serve(mOwner);
        serve(mHelper);
        Result<LinkPair> pair = LinkPair::create(testConnectionName(QStringLiteral("Owner")), mOwner.root,
                                                 testConnectionName(QStringLiteral("Helper")), mHelper.root);
        ASSERT_TRUE(pair.ok()) << pair.error().localizedDescription().toStdString();
        mPair = std::make_unique<LinkPair>(std::move(pair.value()));
        mOwner.other = &mPair->firstToSecond();
        mHelper.other = &mPair->secondToFirst();
    }

    void serve(End &end)
    {
        // A mirrored write that the far end answers with a read of the writer's own value.
        end.root->on(QStringLiteral("mirrorObject:forKey:"), [this, &end](const QVariantList &arguments) -> Result<QVariant> {
            mTrace << end.name + QStringLiteral(" mirrors");
            end.settings.insert(arguments.at(1).toString(), arguments.at(0));
            const Result<QVariant> theirs = end.other->call(QStringLiteral("objectForKey:"), { arguments.at(1) });
            mTrace << end.name + QStringLiteral(" answers");
            return theirs;
        });
        end.root->on(QStringLiteral("objectForKey:"), [this, &end](const QVariantList &arguments) {
            mTrace << end.name + QStringLiteral(" reads");
            return end.settings.value(arguments.at(0).toString());
        });
        // Modal bracketing: the far end is told before and after, and asks back meanwhile.
        end.root->on(QStringLiteral("setModal:"), [&end](const QVariantList &arguments) -> Result<QVariant> {
            end.modalDepth += arguments.at(0).toBool() ? 1 : -1;
            return end.other->call(QStringLiteral("modalDepth"));
        });
        end.root->on(QStringLiteral("modalDepth"), [&end](const QVariantList &) { return QVariant(qint64(end.modalDepth)); });
        // Each side calls the other again until the count runs out.
        end.root->on(QStringLiteral("bounce:"), [&end](const QVariantList &arguments) -> Result<QVariant> {
            const qint64 left = arguments.at(0).toLongLong();
            if (left == 0)
                return QVariant(end.name);
            const Result<QVariant> deeper = end.other->call(QStringLiteral("bounce:"), { left - 1 });
            if (!deeper)
                return deeper.error();
            return QVariant(deeper->toString() + QLatin1Char('<') + end.name);
        });
    }

    End mOwner;
    End mHelper;
    std::unique_ptr<LinkPair> mPair;
    QStringList mTrace;
};

} // namespace

TEST_F(LinkPairTest, CallBackIntoTheWaitingCallerIsServed)
{
    mOwner.settings.insert(QStringLiteral("ShowFlashLight"), false);
    const Result<QVariant> result = mOwner.other->call(QStringLiteral("mirrorObject:forKey:"), { true, QStringLiteral("ShowFlashLight") });
    ASSERT_TRUE(result.ok()) << result.error().localizedDescription().toStdString();
    // The owner calls the helper, the helper calls back the owner, the owner answers, the helper answers.
    EXPECT_EQ(mTrace, (QStringList { QStringLiteral("helper mirrors"), QStringLiteral("owner reads"), QStringLiteral("helper answers") }));
    EXPECT_EQ(*result, QVariant(false));
    EXPECT_EQ(mHelper.settings.value(QStringLiteral("ShowFlashLight")), QVariant(true));
}

TEST_F(LinkPairTest, ModalBracketingWorksInBothDirections)
{
    EXPECT_EQ(*mOwner.other->call(QStringLiteral("setModal:"), { true }), QVariant(qint64(0)));
    EXPECT_EQ(*mHelper.other->call(QStringLiteral("setModal:"), { true }), QVariant(qint64(1)));
    EXPECT_EQ(*mOwner.other->call(QStringLiteral("modalDepth")), QVariant(qint64(1)));
    EXPECT_EQ(*mHelper.other->call(QStringLiteral("setModal:"), { false }), QVariant(qint64(1)));
    EXPECT_EQ(*mOwner.other->call(QStringLiteral("setModal:"), { false }), QVariant(qint64(0)));
    EXPECT_EQ(mOwner.modalDepth, 0);
    EXPECT_EQ(mHelper.modalDepth, 0);
}

TEST_F(LinkPairTest, CallsNestAcrossBothEndsAndUnwindInOrder)
{
    const Result<QVariant> result = mOwner.other->call(QStringLiteral("bounce:"), { qint64(5) });
    ASSERT_TRUE(result.ok()) << result.error().localizedDescription().toStdString();
    EXPECT_EQ(result->toString(), QStringLiteral("owner<helper<owner<helper<owner<helper"));
}

TEST_F(LinkPairTest, NestingBeyondTheLimitIsRefusedWithoutHarm)
{
    const Result<QVariant> result = mOwner.other->call(QStringLiteral("bounce:"), { qint64(1000) });
    EXPECT_TRUE(isLinkError(result.error(), LinkErrorCode::NestingTooDeep)) << result.error().localizedDescription().toStdString();
    EXPECT_EQ(LinkPoller::instance().depth(), 0);
    EXPECT_EQ(mOwner.other->call(QStringLiteral("bounce:"), { qint64(1) })->toString(), QStringLiteral("owner<helper"));
}

// A traffic log sees every request sent from this process, calls also made
// while another waits and one-way messages, but no replies; the newest of
// two logs keeps them, the outer one again once it is gone.
TEST_F(LinkPairTest, ATrafficLogKeepsTheRequestsSentWhileItLives)
{
    LinkTrafficLog outer;
    ASSERT_TRUE(mOwner.other->call(QStringLiteral("bounce:"), { qint64(1) }));
    {
        LinkTrafficLog inner;
        ASSERT_TRUE(mHelper.other->send(QStringLiteral("modalDepth")).isNull());
        EXPECT_EQ(inner.operations(), QStringList { QStringLiteral("modalDepth") });
        EXPECT_EQ(inner.requests().first().connectionName, mHelper.other->connection()->name());
    }
    ASSERT_TRUE(mOwner.other->call(QStringLiteral("modalDepth")));
    EXPECT_EQ(outer.operations(), (QStringList { QStringLiteral("bounce:"), QStringLiteral("bounce:"), QStringLiteral("modalDepth") }));
}
