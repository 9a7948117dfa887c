/*
 * Runs the member budget over the real tree and over headers made up as text, which need no files.
 * classOf() writes a header with a given number of functions and classNamed() reads it back
 * through classesInHeader(), so the budget cases use counts that went through the real counting.
 * Those cases sit at a limit or one to either side of it, derived from kMemberFunctionBudget.
 */
#include "MemberBudget.h"

#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

using namespace layers;

namespace {

ClassMembers classNamed(const QString &header, const QString &name)
{
    for (const ClassMembers &members : classesInHeader(QStringLiteral("planted.h"), header)) {
        if (members.name == name)
            return members;
    }
    // No real class counts -1, so a class that was not found cannot pass for an empty one.
    return { QStringLiteral("planted.h"), QStringLiteral("none"), -1, -1 };
}

// A header of n member functions.
QString classOf(const QString &name, int functions)
{
    QString header = QStringLiteral("class %1 : public Base\n{\npublic:\n").arg(name);
    // Nothing but these lines is a declaration, so the count comes out as exactly functions. The
    // public: label sticks to step0 and is cut off in the counting.
    for (int i = 0; i < functions; ++i)
        header += QStringLiteral("    void step%1();\n").arg(i);
    return header + QStringLiteral("};\n");
}

} // namespace

TEST(MemberBudget, EveryClassOfTheTreeKeepsItsBudgetOrItsCeiling)
{
    const QList<ClassMembers> classes = classesUnder(testsupport::sourcePath(QString()));
    // Stops at once if the tree was not read; otherwise the exceptions would be reported as gone,
    // hiding the cause.
    ASSERT_GT(classes.size(), 100);
    const QStringList findings = budgetFindings(classes, budgetExceptions());
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(u'\n'));
}

TEST(MemberBudget, CountsFunctionsAndDataMembersTheWayAHeaderDeclaresThem)
{
    const QList<ClassMembers> classes = classesInHeader(QStringLiteral("planted.h"), QStringLiteral(R"(
        // class Commented { void notCounted(); };
        #define MACRO(x) class Defined { void notCounted(); }
        class KLPlanted final : public Base, public Other<int>
        {
            Q_OBJECT
        public:
            using Handle = std::shared_ptr<KLPlanted>;
            enum class Mode { A, B };
            struct Entry { int a; void nested(); };
            friend class Friend;
            static constexpr int kLimit = 4;

            KLPlanted() : mA{ 1 }, mB(2) {}
            ~KLPlanted() override;
            static Handle make();
            int value() const { if (mA) { return mA; } return 0; }
            bool operator==(const KLPlanted &) const = default;
            template<typename T> T as() const;
            const char *text() const { return "};{"; }

        private:
            int mA = 0;
            int mB { 2 };
            std::function<void(int)> mCallback;
            QPointer<QWidget> mView = nullptr;
        };
    )"));
    // The nested struct is a class of its own; the enums, the commented and
    // the defined classes are none.
    ASSERT_EQ(classes.size(), 2);
    EXPECT_EQ(classes.at(0).name, QStringLiteral("KLPlanted"));
    // Constructor, destructor, make, value, operator==, as and text. The braces in the string that
    // text() returns would upset the end of the body if strings were read.
    EXPECT_EQ(classes.at(0).functions, 7);
    // mA, mB, mCallback and mView; kLimit is static and left out, and the parentheses in the type
    // of mCallback do not make it a function.
    EXPECT_EQ(classes.at(0).dataMembers, 4);
    EXPECT_EQ(classes.at(1).name, QStringLiteral("Entry"));
    EXPECT_EQ(classes.at(1).functions, 1);
    EXPECT_EQ(classes.at(1).dataMembers, 1);
}

TEST(MemberBudget, APlantedClassOverTheBudgetFailsAndTheExceptionsMayOnlyShrink)
{
    const ClassMembers within = classNamed(classOf(QStringLiteral("KLThin"), kMemberFunctionBudget), QStringLiteral("KLThin"));
    const ClassMembers over = classNamed(classOf(QStringLiteral("KLThick"), kMemberFunctionBudget + 1), QStringLiteral("KLThick"));
    EXPECT_TRUE(budgetFindings({ within }, {}).isEmpty());

    const QStringList planted = budgetFindings({ within, over }, {});
    ASSERT_EQ(planted.size(), 1);
    // The 61 is written out, so this line has to follow when the budget of 60 changes.
    EXPECT_TRUE(planted.first().startsWith(QStringLiteral("KLThick (planted.h): 61 member functions, over the budget")))
        << qPrintable(planted.first());

    const int count = kMemberFunctionBudget + 1;
    struct Case
    {
        int ceiling;
        const char *finding; // empty: none
    };
    // The class has 61 functions: a ceiling of 61 fits, 60 is exceeded and 62 is higher than
    // needed.
    const Case cases[] = {
        { count, "" },
        { count - 1, "over its ceiling" },
        { count + 1, "lower the ceiling" },
    };
    for (const Case &listed : cases) {
        const QStringList findings = budgetFindings({ over }, { { QStringLiteral("planted.h"), QStringLiteral("KLThick"), listed.ceiling } });
        if (*listed.finding == 0) {
            EXPECT_TRUE(findings.isEmpty()) << listed.ceiling;
        } else {
            ASSERT_EQ(findings.size(), 1) << listed.ceiling;
            EXPECT_TRUE(findings.first().contains(QString::fromLatin1(listed.finding))) << qPrintable(findings.first());
        }
    }
    // 60 functions under a ceiling of 61 are also below the ceiling, but only the advice to drop
    // the exception is wanted.
    const QStringList shrunk = budgetFindings({ within }, { { QStringLiteral("planted.h"), QStringLiteral("KLThin"), count } });
    ASSERT_EQ(shrunk.size(), 1);
    EXPECT_TRUE(shrunk.first().contains(QStringLiteral("take it off the exceptions")));
    // With no classes given, only the pass over the exceptions can report anything.
    const QStringList gone = budgetFindings({}, { { QStringLiteral("planted.h"), QStringLiteral("KLGone"), count } });
    ASSERT_EQ(gone.size(), 1);
    EXPECT_TRUE(gone.first().contains(QStringLiteral("is gone")));
}
