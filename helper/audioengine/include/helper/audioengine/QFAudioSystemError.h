#pragma once

#include <QString>

// The error domain of the engine's players and systems.
inline QString audioSystemErrorDomain()
{
    return QStringLiteral("QFAudioSystem");
}
