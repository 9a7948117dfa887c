// The support page's report: what it holds for each way in, how it travels
// in the address, and which addresses are opened at all.
#include "RecordingWorkspace.h"

#include "app/menus/KLHelpAction.h"

#include "shared/appservices/KLAppInfo.h"

#include <QFDeviceKit/QFDeviceInfo.h>

#include <gtest/gtest.h>

namespace {

// Ends right where the report begins, so everything after it in an opened address is the encoded
// report.
const QString kBase = QStringLiteral("https://support.example/faq?report=");

// The report that the opened address carries after the base.
QString reportIn(const QUrl &opened)
{
    // Fully encoded, so that percent escapes remain visible as they were sent.
    const QString address = opened.toString(QUrl::FullyEncoded);
    // The problem is returned as a text in angle brackets, so that a failed comparison shows what
    // went wrong.
    if (!address.startsWith(kBase))
        return QStringLiteral("<another address: %1>").arg(address);
    // The percent escapes have to go first, since "%2B" is not Base64 until it is "+" again.
    const QByteArray tail = QByteArray::fromPercentEncoding(address.mid(kBase.size()).toLatin1());
    // With this option a stray character makes the result false; by default the decoder would skip
    // it and hide the error.
    const auto decoded = QByteArray::fromBase64Encoding(tail, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QStringLiteral("<no Base64>");
}

class KLHelpActionTest : public ::testing::Test
{
protected:
    void SetUp() override { action.setUrl(kBase); }

    QString onlyReport() const
    {
        // An ASSERT cannot be used in a function that returns a value, so the next line guards
        // against an empty list itself.
        EXPECT_EQ(workspace.opened.urls.size(), 1);
        return workspace.opened.urls.isEmpty() ? QString() : reportIn(workspace.opened.urls.last());
    }

    RecordingWorkspace::Scope workspace;
    KLHelpAction action;
};

} // namespace

TEST_F(KLHelpActionTest, TheHeaderIsTheFixedHundredAndFifteenCharacters)
{
    const QString header = KLHelpAction::reportHeader();
    EXPECT_EQ(header.size(), 115);
    EXPECT_TRUE(header.startsWith(QStringLiteral("\n\n\n -----")));
    EXPECT_TRUE(header.endsWith(QStringLiteral("- \nPlease do not remove this information.\n\n")));
}

TEST_F(KLHelpActionTest, EachWayInWritesItsPartsInOrder)
{
    // Without the default facts the report ends after the body, so it can be compared as a whole.
    action.setShouldAppendDefaultParamaeter(false);
    // Of the two extra entries just the nested error is expected in the report, as "K: Inner:-3";
    // the plain text under "Note" is left out.
    platform::Error error(QStringLiteral("D"), 7,
                          { { QStringLiteral("K"), QVariant::fromValue(platform::Error(QStringLiteral("Inner"), -3)) },
                            { QStringLiteral("Note"), QStringLiteral("not an error") } });
    // Zeta stands before Alpha to show that the given order is kept and not sorted.
    const KLHelpAction::Details details { { QStringLiteral("Zeta"), QStringLiteral("1") },
                                          { QStringLiteral("Alpha"), QStringLiteral("two words") } };
    const struct
    {
        const char *name;
        std::function<void()> call;
        QString body;
    } cases[] = {
        { "free text", [&] { action.executeActionWithParameters(QStringLiteral("as typed: 100% + /=")); },
          QStringLiteral("as typed: 100% + /=") },
        { "subject and details", [&] { action.openHelpURLWithSubject(QStringLiteral("Crash"), details); },
          QStringLiteral("Subject: Crash\nZeta: 1\nAlpha: two words\n") },
        { "no subject, no details", [&] { action.openHelpURLWithSubject(std::nullopt, {}); },
          QStringLiteral("Subject: Pixmosa Support\n") },
        { "an error", [&] { action.openHelpURLWithSubject(QStringLiteral("Export"), error, details); },
          QStringLiteral("Subject: Export\nZeta: 1\nAlpha: two words\nErrorDomain: D\nErrorCode: 7\nK: Inner:-3\n") },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // onlyReport expects exactly one address, so those of the previous case are dropped first.
        workspace.opened.urls.clear();
        testCase.call();
        EXPECT_EQ(onlyReport(), KLHelpAction::reportHeader() + testCase.body);
    }
}

TEST_F(KLHelpActionTest, TheFactsNameTheProgramAndTheMachineOnce)
{
    // The default facts are left switched on here, so they are expected after the subject line.
    action.openHelpURLWithSubject(QStringLiteral("S"), {});
    const QString report = onlyReport();
    // The values go in with one arg call, which replaces all markers in a single pass. A "%1"
    // inside a device name would thus stay as it is.
    const QString facts = QStringLiteral("Build Number: %1\nApp Version: %2\nDevice Model: %3\nVersion: %4\n"
                                         "Device Language Code %5\nCountly Id: %6\n")
                              .arg(KLAppInfo::applicationBundleVersionString(), KLAppInfo::applicationVersionString(),
                                   QFDeviceInfo::deviceModelName(), QFDeviceInfo::osVersion(),
                                   QFDeviceInfo::languageCode(), QFDeviceInfo::deviceIdentifier());
    EXPECT_EQ(report, KLHelpAction::reportHeader() + QStringLiteral("Subject: S\n") + facts);
    EXPECT_EQ(report.count(QStringLiteral("Device Model:")), 1);
}

TEST_F(KLHelpActionTest, ABase64ThatEndsInPlusSlashOrEqualsSurvivesAFormDecodingServer)
{
    // "?>?" gives "Pz4/", "~~~" gives "fn5+"; any length not a multiple of three ends in "=".
    for (const QString &text : { QStringLiteral("?>?"), QStringLiteral("~~~"), QStringLiteral("ab") }) {
        workspace.opened.urls.clear();
        action.setShouldAppendDefaultParamaeter(false);
        action.executeActionWithParameters(text);
        ASSERT_EQ(workspace.opened.urls.size(), 1);
        const QString query = workspace.opened.urls.first().query(QUrl::FullyEncoded);
        // A form decoder turns "+" into a space, so these characters must travel as percent
        // escapes. The first seven characters are "report=", whose own equals sign is allowed and
        // therefore skipped.
        EXPECT_FALSE(query.contains(QLatin1Char('+')) || query.contains(QLatin1Char('/')) || query.mid(7).contains(QLatin1Char('=')))
            << query.toStdString();
        EXPECT_EQ(onlyReport(), KLHelpAction::reportHeader() + text);
    }
}

TEST_F(KLHelpActionTest, EveryCallAppendsItsReportToTheStoredAddressAlone)
{
    action.executeActionWithParameters(QStringLiteral("first"));
    action.executeActionWithParameters(QStringLiteral("again"));
    ASSERT_EQ(workspace.opened.urls.size(), 2);
    // "first" and "again" both have five letters, so equal lengths show that the second report was
    // not added behind the first.
    EXPECT_EQ(workspace.opened.urls[0].toString().size(), workspace.opened.urls[1].toString().size());
    EXPECT_TRUE(reportIn(workspace.opened.urls[1]).endsWith(QStringLiteral("again")));
    // The stored address has not picked up a report either.
    EXPECT_EQ(action.url(), kBase);
}

TEST_F(KLHelpActionTest, OnlyAnHttpsPageIsOpened)
{
    // No address at all, two other schemes, and https without a host. The list of opened addresses
    // is never cleared, so one opened in an earlier round would also fail the later ones.
    for (const std::optional<QString> &base :
         { std::optional<QString>(), std::optional<QString>(QStringLiteral("http://support.example/faq?r=")),
           std::optional<QString>(QStringLiteral("file:///tmp/faq?r=")), std::optional<QString>(QStringLiteral("https:///faq?r=")) }) {
        SCOPED_TRACE(base.value_or(QStringLiteral("none")).toStdString());
        action.setUrl(base);
        action.openHelpURLWithSubject(QStringLiteral("S"), {});
        EXPECT_TRUE(workspace.opened.urls.isEmpty());
    }
    // A new action that was given no address has this one.
    EXPECT_EQ(KLHelpAction().url(), QStringLiteral("https://www.quenfield.example/faq/pixmosa"));
}
