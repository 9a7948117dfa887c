#include "shared/appservices/KLAlertPresenter.h"

#include "NoRoot.h"

#include "platform/ipc/LinkPair.h"
#include "testsupport/AlertRecorder.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// The far end's object: its operation alerts with the texts it is given and
// notes how many alerts had been shown by the time it returned.
class AlertingRoot : public platform::ServedObject
{
public:
    explicit AlertingRoot(const testsupport::AlertRecorder &alerts) : mAlerts(alerts) {}

    bool respondsToOperation(const QString &) const override { return true; }
    platform::Result<QVariant> invokeOperation(const QString &, const QVariantList &arguments) override
    {
        KLAlertPresenter::show(KLAlertRequest { arguments.value(0).toString(), arguments.value(1).toString(), QStringLiteral("OK"), {}, {}, false });
        shownByItsEnd.append(mAlerts.alerts.size());
        return QVariant();
    }

    QList<qsizetype> shownByItsEnd;

private:
    const testsupport::AlertRecorder &mAlerts;
};

} // namespace

// A call waits for its answer: the alert its operation raises comes after
// it, once, however often the same call came. A one-way message waits for
// nothing, nor does code outside the link: their alerts show at once.
TEST(KLAlertPresenter, AnAlertRaisedWhileTheOtherProgramWaitsFollowsTheAnswer)
{
    const std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    const auto uninstall = qScopeGuard([] { KLAlertPresenter::setSharedPresenter(nullptr); });
    const auto root = std::make_shared<AlertingRoot>(*alerts);
    auto pair = platform::LinkPair::create(QStringLiteral("test.alerts.first"), std::make_shared<NoRoot>(),
                                           QStringLiteral("test.alerts.second"), root);
    ASSERT_TRUE(pair) << qPrintable(pair.error().localizedDescription());
    const QVariantList texts { QStringLiteral("No hot keys"), QStringLiteral("This session holds none.") };

    for (int call = 0; call < 2; ++call)
        ASSERT_TRUE(pair->firstToSecond().call(QStringLiteral("alert"), texts));
    EXPECT_EQ(root->shownByItsEnd, (QList<qsizetype> { 0, 0 }));
    ASSERT_TRUE(testsupport::waitForPostedAlerts());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("No hot keys"));
    EXPECT_EQ(alerts->alerts.first().informativeText, QStringLiteral("This session holds none."));

    ASSERT_TRUE(pair->firstToSecond().send(QStringLiteral("alert"), { QStringLiteral("Told"), QStringLiteral("Not asked.") }).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return root->shownByItsEnd.size() == 3; }));
    EXPECT_EQ(root->shownByItsEnd.last(), 2);

    KLAlertPresenter::show(KLAlertRequest { QStringLiteral("Here"), QStringLiteral("No link."), QStringLiteral("OK"), {}, {}, false });
    EXPECT_EQ(alerts->alerts.size(), 3);
}
