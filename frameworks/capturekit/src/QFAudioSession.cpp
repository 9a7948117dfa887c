/*
 * Every caller shares one session, built on the first call.
 */
#include "QFCaptureKit/QFAudioSession.h"

QFAudioSession &QFAudioSession::sharedSession()
{
    static QFAudioSession session;
    return session;
}
