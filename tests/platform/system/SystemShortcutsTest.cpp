/*
 * Checks how SystemShortcuts combines the answers of its sources, using sources whose answers are
 * fixed in memory. A FixedSource looks the combination up in its list or fails with a given text,
 * and counts how often it is asked. The tests share the sources with SystemShortcuts, so they can
 * read that count after the questions; the captured log shows what became of a failure.
 */
#include "platform/system/SystemShortcuts.h"

#include "testsupport/LogCapture.h"
#include "testsupport/ScopedGlobals.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A source that answers from a fixed list, or cannot be read.
class FixedSource : public SystemShortcutSource
{
public:
    FixedSource(QString name, QList<QPair<int, quint32>> taken, QString failure = {})
        : mName(std::move(name)), mTaken(std::move(taken)), mFailure(std::move(failure))
    {
    }

    QString name() const override { return mName; }
    Result<bool> usesCombination(int keyCode, quint32 modifierMask) const override
    {
        // Counted before the failure check, so a question that ends in an error counts too.
        ++asked;
        // An empty failure text means the source can be read, so a failing source needs a reason
        // that is not empty.
        if (!mFailure.isEmpty())
            return Error::make(kSystemShortcutErrorDomain, kSystemShortcutSourceUnreadable, mFailure);
        return mTaken.contains({ keyCode, modifierMask });
    }

    mutable int asked = 0;

private:
    QString mName;
    QList<QPair<int, quint32>> mTaken;
    QString mFailure;
};

} // namespace

TEST(SystemShortcuts, AnyReadableSourceThatUsesTheCombinationDecides)
{
    auto broken = std::make_shared<FixedSource>(
        QStringLiteral("Broken"), QList<QPair<int, quint32>> {}, QStringLiteral("the file is garbage"));
    auto desktop
        = std::make_shared<FixedSource>(QStringLiteral("Desktop"), QList<QPair<int, quint32>> { { 20, 0x120000 } });
    const SystemShortcuts shortcuts({ broken, desktop });

    // The broken source is listed first, so a true answer shows that its failure does not end the
    // search.
    EXPECT_TRUE(shortcuts.isCombinationTaken(20, 0x120000));
    EXPECT_FALSE(shortcuts.isCombinationTaken(20, 0x140000));
    EXPECT_EQ(desktop->asked, 2);
}

TEST(SystemShortcuts, AnUnreadableSourceIsNoConflictAndItsReasonIsLoggedOnce)
{
    testsupport::ScopedGlobals globals;
    globals.setLoggingRules(QStringLiteral("pixmosa.platform.shortcuts.info=true"));
    const testsupport::LogCapture log;
    auto broken = std::make_shared<FixedSource>(
        QStringLiteral("Broken"), QList<QPair<int, quint32>> {}, QStringLiteral("the file is garbage"));
    const SystemShortcuts shortcuts({ broken });
    EXPECT_FALSE(shortcuts.isCombinationTaken(20, 0x120000));
    // Another key code than before, so the single message below covers two different questions,
    // not one repeated.
    EXPECT_FALSE(shortcuts.isCombinationTaken(21, 0x120000));

    const QStringList logged = log.messages();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Broken")));
    EXPECT_TRUE(logged.first().contains(QStringLiteral("the file is garbage")));
}
