#pragma once

#include "platform/foundation/Error.h"

#include <QStringList>

#include <pulse/channelmap.h>

#include <optional>

namespace platform {

// The server's channel map for a stream of `channels` channels, from the
// positions by name: none for no positions (the server's own order), an
// error for an unknown name or another count.
Result<std::optional<pa_channel_map>> pulseChannelMap(const QStringList &positions, int channels);

} // namespace platform
