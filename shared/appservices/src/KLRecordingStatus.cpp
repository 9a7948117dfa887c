/*
 * Maps a recording state and its holder to status bits, then brings the status in line by changing
 * just the bits that differ.
 */
#include "shared/appservices/KLRecordingStatus.h"

qint32 KLRecordingStatus::bitsFor(KLRecordingState state, Holder holder)
{
    using State = KLRecordingState;
    qint32 bits = 0;
    if (state == State::Preparing)
        bits |= KLAppStatus::PrepareRecording;
    if (state == State::Recording || state == State::Paused || state == State::Stopping)
        bits |= KLAppStatus::Recording;
    // Stopping is left out, so a main application recording that is stopping keeps Recording but
    // loses RecordingSession; Paused keeps both.
    if (holder == Holder::MainApplication && (state == State::Preparing || state == State::Recording || state == State::Paused))
        bits |= KLAppStatus::RecordingSession;
    return bits;
}

void KLRecordingStatus::apply(KLAppStatus &status, KLRecordingState state, Holder holder)
{
    const qint32 bits = bitsFor(state, holder);
    // Cleared bits first, so that a pause handler hears of the end before a new start.
    if (const qint32 cleared = status.getAppStatus() & kRecordingBits & ~bits)
        status.resetAppStatus(cleared);
    // Read again after the reset; bits already set are not set twice.
    if (const qint32 added = bits & ~status.getAppStatus())
        status.setAppStatus(added);
}
