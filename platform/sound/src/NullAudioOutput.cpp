/*
 * Puts the stored reason into the sentence that says why nothing plays.
 */
#include "platform/sound/NullAudioOutput.h"

namespace platform {

QString NullAudioOutput::unavailableReason() const
{
    return QStringLiteral("no sound server answers in this session (%1)").arg(mReason);
}

} // namespace platform
