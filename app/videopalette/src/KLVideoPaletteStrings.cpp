/*
 * Asks the main bundle for the key's text at each call.
 */
#include "KLVideoPaletteStrings.h"

#include "platform/foundation/Bundle.h"

QString videoPaletteString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("VideoPalette"));
}
