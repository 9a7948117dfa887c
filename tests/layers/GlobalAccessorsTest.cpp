/*
 * Runs the accessor check over the real source tree once, then over planted text and lists with
 * known results. The first test guards the tree; the others guard the search, the exemptions and
 * the comparison, so a failure there points at the check itself.
 */
#include "GlobalAccessors.h"

#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

using namespace layers;

namespace {

// Just a label for the records: accessorsInHeader is handed the text and opens no file.
const QString kPlanted = QStringLiteral("planted.h");

QStringList namesIn(const QString &header)
{
    QStringList names;
    for (const GlobalAccessor &accessor : accessorsInHeader(kPlanted, header))
        names.append(accessor.name);
    return names;
}

} // namespace

TEST(GlobalAccessors, NoNewGlobalAccessorAndTheAllowedOnesMayOnlyShrink)
{
    const QList<GlobalAccessor> accessors = globalAccessorsUnder(testsupport::sourcePath(QString()));
    // With a wrong root nothing would be found and each allowed row would be reported as gone;
    // stopping here shows the real cause.
    ASSERT_FALSE(accessors.isEmpty());
    const QStringList findings = accessorFindings(accessors, allowedGlobalAccessors());
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(u'\n'));
}

TEST(GlobalAccessors, FindsTheStaticAccessorsAHeaderDeclares)
{
    // Four declarations count, one of them broken over two lines. The others each miss one
    // condition: commented out, in a macro, inside a string, not static, taking a parameter, or
    // named differently. The parameter called shared must not count either, as it stands behind an
    // opening parenthesis.
    const QStringList names = namesIn(QStringLiteral(R"header(
        // static KLCommented &sharedCommented();
        #define ACCESSOR static KLDefined &sharedDefined();
        class KLPlanted
        {
        public:
            static KLPlanted &sharedPlanted();
            static std::shared_ptr<KLPlanted>
                sharedHandle();
            static const KLPlanted *shared();
            static Registry &instance() { static Registry registry; return registry; }
            static void setSharedPlanted(KLPlanted *planted);
            static KLPlanted make();
            KLPlanted &sharedNotStatic();
            static std::shared_ptr<KLPlanted> fromShared(const std::shared_ptr<int> &shared);
            static QString text() { return "static X &sharedText()"; }
            static KLPlanted &instanceFor(int key);
        };
    )header"));
    // The lists are compared in order, so the names must also come out in the order of the header.
    EXPECT_EQ(names, (QStringList { QStringLiteral("sharedPlanted"), QStringLiteral("sharedHandle"), QStringLiteral("shared"), QStringLiteral("instance") }));
}

TEST(GlobalAccessors, OnlyAFacilityThatLoadsItsBackendIsFreeOfTheList)
{
    EXPECT_TRUE(choosesBackend(QStringLiteral("std::unique_ptr<Clock> make() { return loadBackend<Clock>(name, backends, null); }")));
    EXPECT_FALSE(choosesBackend(QStringLiteral("// loadBackend<Clock>(name, backends, null);\nClock &Clock::shared() { static Clock c; return c; }")));
    EXPECT_FALSE(choosesBackend(QStringLiteral("QString text = \"loadBackend<Clock>\";")));
    EXPECT_TRUE(isStartUpFile(QStringLiteral("helper/shell/include/helper/shell/KLHelperProcess.h")));
    EXPECT_FALSE(isStartUpFile(QStringLiteral("app/shell/include/app/shell/KLAppController.h")));
}

TEST(GlobalAccessors, ANewAccessorFailsAndTheListMayOnlyShrink)
{
    // Declared in the order rowBefore asks for; second and third share a file, so their names
    // decide, and shared sorts before sharedThird.
    const GlobalAccessor first { QStringLiteral("a/KLFirst.h"), QStringLiteral("sharedFirst") };
    const GlobalAccessor second { QStringLiteral("b/KLSecond.h"), QStringLiteral("shared") };
    const GlobalAccessor third { QStringLiteral("b/KLSecond.h"), QStringLiteral("sharedThird") };
    struct Case
    {
        const char *what;
        QList<GlobalAccessor> found;
        QList<GlobalAccessor> allowed;
        const char *finding; // empty: none
    };
    const Case cases[] = {
        { "all allowed", { first, second }, { first, second }, "" },
        { "a new one", { first, second, third }, { first, second }, "sharedThird (b/KLSecond.h): a new global accessor" },
        { "one gone", { first }, { first, second }, "shared (b/KLSecond.h): an accessor that is gone: take it off" },
        { "out of order", { first, second, third }, { first, third, second }, "shared (b/KLSecond.h): out of order" },
        { "listed twice", { first }, { first, first }, "sharedFirst (a/KLFirst.h): out of order or listed twice" },
    };
    for (const Case &planted : cases) {
        const QStringList findings = accessorFindings(planted.found, planted.allowed);
        if (*planted.finding == 0) {
            EXPECT_TRUE(findings.isEmpty()) << planted.what << ": " << qPrintable(findings.join(u'\n'));
        } else {
            // Exactly one finding is expected. For the row listed twice, both copies are found in
            // the tree, so neither is new or gone and the order test alone speaks, at index 1. The
            // assertion also keeps first() from running on an empty list.
            ASSERT_EQ(findings.size(), 1) << planted.what << ": " << qPrintable(findings.join(u'\n'));
            EXPECT_TRUE(findings.first().startsWith(QString::fromLatin1(planted.finding))) << qPrintable(findings.first());
        }
    }
}
