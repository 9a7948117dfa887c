/*
 * Gathers the end reports of both kinds of recorder in one list, in the order they arrive. A test
 * waits for hasFinished() and then reads finishes(); the start reports are ignored. Writer and
 * readers take the same mutex, since a report may come from another thread than the test's.
 */
#pragma once

#include "helper/recording/KLAVScreenRecorderDelegate.h"
#include "helper/recording/KLScreenRecorderDelegate.h"

#include <QMutex>

// What a recorder reported at its end, kept for the test; from any thread.
class RecordingDelegate : public KLAVScreenRecorderDelegate, public KLScreenRecorderDelegate
{
public:
    // note() gets its values in braces in this order. The two errors share a type, so swapping
    // them here would mix them up and still compile.
    struct Finish
    {
        QString path;
        QVariantMap info;
        platform::Error error;
        platform::Error interruption;
    };

    bool hasFinished() const
    {
        const QMutexLocker lock(&mMutex);
        return !mFinishes.isEmpty();
    }
    // Hands out a copy, so the test can go through it without the lock while another report is
    // added.
    QList<Finish> finishes() const
    {
        const QMutexLocker lock(&mMutex);
        return mFinishes;
    }

    void captureHandlerWillStartRecordingToPath(KLAVScreenRecorder &, const QString &) override {}
    void captureHandlerDidStartRecordingToPath(KLAVScreenRecorder &, const QString &) override {}
    void captureHandlerDidFinishRecordingToPath(KLAVScreenRecorder &, const QString &path, const QVariantMap &info,
                                                const platform::Error &error, const platform::Error &interruption) override
    {
        note({ path, info, error, interruption });
    }
    void captureHandlerWillStartRecordingToPath(KLScreenRecorder &, const QString &) override {}
    void captureHandlerDidStartRecordingToPath(KLScreenRecorder &, const QString &) override {}
    void captureHandlerDidFinishRecordingToPath(KLScreenRecorder &, const QString &path, const QVariantMap &info,
                                                const platform::Error &error, const platform::Error &interruption) override
    {
        note({ path, info, error, interruption });
    }

private:
    void note(const Finish &finish)
    {
        const QMutexLocker lock(&mMutex);
        mFinishes.append(finish);
    }

    // Mutable because the const readers lock it as well.
    mutable QMutex mMutex;
    QList<Finish> mFinishes;
};
