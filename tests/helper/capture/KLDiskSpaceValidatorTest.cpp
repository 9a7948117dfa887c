/*
 * Drives the disk space guard with a made-up amount of free space and a clock moved by hand, so
 * that no test waits or fills a disk. The guard reads the space through a callback, shows its
 * alerts through AnsweredAlerts and reports to Told, and the tests compare what those two
 * collected. Starting the validation checks at once and then sets the next check on the clock. The
 * last test leaves the guard out and watches the real message boxes as their owner is destroyed.
 */
#include "helper/capture/KLDiskSpaceValidator.h"
#include "helper/capture/KLDiskSpaceMessageBoxes.h"

#include "testsupport/LogCapture.h"
#include "testsupport/ManualClock.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;

// The alerts as the user answers them: the one that is up, and the answer to give.
class AnsweredAlerts : public KLDiskSpaceAlerts
{
public:
    void show(const KLAlertRequest &alert, Answer answer) override
    {
        shown.append(alert);
        mAnswer = std::move(answer);
        up = true;
    }
    void dismiss() override
    {
        up = false;
        mAnswer = nullptr;
        ++dismissed;
    }
    void answer(qint64 response)
    {
        // The alert is down and the stored answer emptied before the callback runs, so a callback
        // that shows a new alert does not have it wiped afterwards. With no alert up the stored
        // answer is empty and the call does nothing.
        up = false;
        if (Answer answer = std::exchange(mAnswer, nullptr))
            answer(response);
    }

    QList<KLAlertRequest> shown;
    bool up = false;
    int dismissed = 0;

private:
    Answer mAnswer;
};

// Keeps the delegate calls as words in the order they came, so that a test can compare the whole
// sequence and notice a repeated call.
class Told : public KLDiskSpaceValidationDelegate
{
public:
    void didHitMinimumDiskSapce() override { heard.append(QStringLiteral("minimum")); }
    void didHitCriticalDiskSpace() override { heard.append(QStringLiteral("critical")); }
    void didOptStopRecording() override { heard.append(QStringLiteral("stop")); }
    void didOptContinueRecording() override { heard.append(QStringLiteral("continue")); }
    void didOptCancelRecording() override { heard.append(QStringLiteral("cancel")); }
    QStringList heard;
};

} // namespace

class KLDiskSpaceGuard : public ::testing::Test
{
protected:
    KLDiskSpaceGuard()
    {
        // The two limits split the cases below: 64 MiB and more is enough, 50 MiB is under the
        // minimum but above the critical limit, 40 MiB is under both.
        guard.setMinimumDiskSpace(64.0 * kMiB);
        guard.setCriticalDiskSpace(48.0 * kMiB);
        // The callback expects to be asked about "/", so the tests count on a machine that has no
        // such folder.
        guard.setRootPath(QStringLiteral("/library"));
        guard.setDelegate(&told);
    }

    // Moves the clock on by `ms` and says whether a check ran meanwhile.
    bool checkedWithin(int ms)
    {
        // The check that a start makes at once has already been counted here, so what is seen is a
        // check set off by the clock.
        const int before = reads;
        clock.advance(std::chrono::milliseconds(ms));
        return reads > before;
    }

    std::optional<qint64> free = 10 * kGiB;
    int reads = 0;
    testsupport::ManualClock clock;
    std::shared_ptr<AnsweredAlerts> alerts = std::make_shared<AnsweredAlerts>();
    // The callback looks at `free` on each read, so a test can change the space between two checks
    // of a running guard. The guard is declared after the values, the clock and the alerts it is
    // built from.
    KLDiskSpaceValidator guard { [this](const QString &path) {
                                    EXPECT_EQ(path, QStringLiteral("/")) << "the nearest folder of the library that exists";
                                    ++reads;
                                    return free;
                                },
                                 alerts, &clock };
    Told told;
};

TEST_F(KLDiskSpaceGuard, ChecksSoonerAsTheDiskFills)
{
    // The first three waits follow one rate, 8000 ms per GiB: 100 MiB gives 100 / 1024 * 8000 =
    // 781.25, cut to 781. At 56 MiB, under the minimum, the wait is 875 ms, twice what that rate
    // would give.
    struct Case
    {
        qint64 free;
        int intervalMs;
    } cases[] = {
        { 10 * kGiB, 80'000 },
        { kGiB, 8'000 },
        { 100 * kMiB, 781 },
        { 56 * kMiB, 875 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.free);
        free = c.free;
        guard.startSpaceValidation();
        EXPECT_TRUE(guard.isCheckPending());
        // One millisecond short of the interval nothing may run, and the next millisecond must
        // bring the check, which pins the interval exactly.
        EXPECT_FALSE(checkedWithin(c.intervalMs - 1));
        EXPECT_TRUE(checkedWithin(1));
        guard.stopSpaceValidation();
        EXPECT_FALSE(checkedWithin(100'000)) << "stopped";
    }
}

TEST_F(KLDiskSpaceGuard, BelowTheMinimumItPausesOnceAndAsks)
{
    free = 50 * kMiB;
    guard.startSpaceValidation();
    EXPECT_EQ(told.heard, QStringList { QStringLiteral("minimum") });
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_TRUE(alerts->shown[0].messageText.endsWith(QStringLiteral("is almost full: the recording is paused."))) << qPrintable(alerts->shown[0].messageText);
    EXPECT_EQ(alerts->shown[0].defaultButton, QStringLiteral("Stop"));
    EXPECT_EQ(alerts->shown[0].otherButton, QStringLiteral("Continue"));
    EXPECT_TRUE(guard.isDiskFullAlertShown());
    // The response 1002 continues the recording; 1000 and 1001, tried further down, stop and
    // cancel it.
    alerts->answer(1002);
    EXPECT_EQ(told.heard.last(), QStringLiteral("continue"));
    // The controller resumes and checks again: still low, asked no more.
    guard.startSpaceValidation();
    // At the 15.625 ms per MiB of the 56 MiB case above, 50 MiB waits about 781 ms, so 800 ms is
    // enough for one more check.
    EXPECT_TRUE(checkedWithin(800));
    EXPECT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(told.heard, (QStringList { QStringLiteral("minimum"), QStringLiteral("continue") }));

    struct Answer
    {
        qint64 response;
        QString heard;
    } answers[] = { { 1000, QStringLiteral("stop") }, { 1001, QStringLiteral("cancel") } };
    for (const Answer &a : answers) {
        // A guard that has asked does not ask again, so every answer needs a new one. The alerts
        // and the delegate are shared with the first guard, which is why only the last word heard
        // is compared.
        KLDiskSpaceValidator other([this](const QString &) { return free; }, alerts, &clock);
        other.setMinimumDiskSpace(64.0 * kMiB);
        other.setCriticalDiskSpace(48.0 * kMiB);
        other.setDelegate(&told);
        other.validateAvailableSpace();
        alerts->answer(a.response);
        EXPECT_EQ(told.heard.last(), a.heard);
    }
}

TEST_F(KLDiskSpaceGuard, BelowTheCriticalLimitItStopsAndChecksNoMore)
{
    free = 50 * kMiB;
    guard.startSpaceValidation();
    ASSERT_TRUE(alerts->up);
    // The space falls while the pause question is still unanswered, so the guard has to take that
    // question down before it reports the stop.
    free = 40 * kMiB;
    EXPECT_TRUE(checkedWithin(800));
    EXPECT_EQ(told.heard, (QStringList { QStringLiteral("minimum"), QStringLiteral("critical") }));
    EXPECT_EQ(alerts->dismissed, 1) << "the pause alert taken away, no answer";
    ASSERT_EQ(alerts->shown.size(), 2);
    EXPECT_EQ(alerts->shown[1].informativeText, QStringLiteral("There is too little free space on the disk that holds the library. Make room and record again."));
    // After the critical stop no check is left waiting, and the long advance shows that none is
    // set up later either.
    EXPECT_FALSE(guard.isCheckPending());
    EXPECT_FALSE(checkedWithin(100'000));
}

// The stop says what happened: stopped, on a disk almost full or really full.
TEST_F(KLDiskSpaceGuard, TheStopSaysWhetherTheDiskIsFull)
{
    const struct
    {
        qint64 free;
        const char *ending;
    } cases[] = { { 40 * kMiB, "stopped the recording: the disk that holds the library is almost full." },
                  { 0, "stopped the recording: the disk that holds the library is full." } };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.free);
        free = each.free;
        alerts->shown.clear();
        // The same guard is started for both cases: a critical stop does not keep a later start
        // from checking and telling the user again.
        guard.startSpaceValidation();
        ASSERT_EQ(alerts->shown.size(), 1);
        EXPECT_TRUE(alerts->shown[0].messageText.endsWith(QLatin1String(each.ending))) << qPrintable(alerts->shown[0].messageText);
    }
}

TEST_F(KLDiskSpaceGuard, RefusesToStartWithLessThanTheMinimum)
{
    // The minimum decides here, not the critical limit: 60 MiB is above 48 MiB and still refused,
    // while exactly 64 MiB is accepted.
    struct Case
    {
        qint64 free;
        bool refused;
    } cases[] = { { 60 * kMiB, true }, { 64 * kMiB, false }, { kGiB, false } };
    for (const Case &c : cases) {
        free = c.free;
        told.heard.clear();
        alerts->shown.clear();
        EXPECT_EQ(guard.hasDiskSpace(), !c.refused) << c.free;
        EXPECT_EQ(guard.startFreeSpaceValidation(), !c.refused) << c.free;
        EXPECT_EQ(alerts->shown.size(), c.refused ? 1 : 0) << c.free;
        // In the refused case this response is heard as "cancel", although the pause question
        // takes the same number as "stop". In the accepted cases no alert is up and the answer
        // goes nowhere.
        alerts->answer(1000);
        EXPECT_EQ(told.heard, c.refused ? QStringList { QStringLiteral("cancel") } : QStringList()) << c.free;
    }
}

TEST_F(KLDiskSpaceGuard, FreeSpaceThatCannotBeReadNeitherStopsNorRefuses)
{
    testsupport::LogCapture log;
    free = std::nullopt;
    EXPECT_TRUE(guard.hasDiskSpace());
    guard.startFreeSpaceValidation();
    guard.startSpaceValidation();
    // Without a reading there is no amount to derive a wait from, so the guard tries again at a
    // fixed interval, and the second advance shows that it keeps trying.
    EXPECT_TRUE(checkedWithin(KLDiskSpaceValidator::kUnknownSpaceIntervalMs));
    EXPECT_TRUE(checkedWithin(KLDiskSpaceValidator::kUnknownSpaceIntervalMs));
    EXPECT_TRUE(told.heard.isEmpty());
    EXPECT_TRUE(alerts->shown.isEmpty());
    EXPECT_EQ(log.messagesContaining(QStringLiteral("cannot be read")).size(), 1) << "logged once";
    // Once it can be read again, the checks follow it.
    free = 40 * kMiB;
    EXPECT_TRUE(checkedWithin(KLDiskSpaceValidator::kUnknownSpaceIntervalMs));
    // The space drops straight below the critical limit, so "minimum" is not reported on the way.
    EXPECT_EQ(told.heard, QStringList { QStringLiteral("critical") });
}

// The helper's message boxes: above other windows, a question gone with the
// guard that asked it, a stop the user is told of kept until closed.
TEST(KLDiskSpaceMessageBoxes, WhatOnlyTellsOutlivesTheGuardAndEveryAlertStaysOnTop)
{
    // Looks through the windows of the whole application, so a box left over from an earlier case
    // would be counted as well.
    const auto shownBoxes = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                boxes.append(box);
        return boxes;
    };
    const struct
    {
        const char *alert;
        bool asks;
        int leftUp;
    } cases[] = { { "the pause question", true, 0 }, { "the stop", false, 1 } };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.alert);
        int answers = 0;
        {
            KLDiskSpaceMessageBoxes alerts;
            // The presence of an answer callback is what tells a question from a mere notice; the
            // texts are the same in both cases.
            alerts.show({ QStringLiteral("title"), QStringLiteral("text"), QStringLiteral("OK"), {}, {}, false },
                        each.asks ? KLDiskSpaceAlerts::Answer([&](qint64) { ++answers; }) : KLDiskSpaceAlerts::Answer());
            const QList<QMessageBox *> shown = shownBoxes();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.first()->windowFlags() & Qt::WindowStaysOnTopHint);
        }
        // The block above has ended and destroyed its owner, so what is visible now has outlived
        // it.
        const QList<QMessageBox *> left = shownBoxes();
        EXPECT_EQ(left.size(), each.leftUp);
        EXPECT_EQ(answers, 0) << "taken away unanswered";
        for (QMessageBox *box : left)
            box->close();
        // A deferred deletion otherwise waits for an event loop, which this test does not run;
        // carrying it out here keeps the old box out of the next case.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
