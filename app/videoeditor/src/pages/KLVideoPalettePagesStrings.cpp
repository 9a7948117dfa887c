/*
 * Looks up a page text by its key in the main bundle's VideoPalettePages table.
 */
#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"

#include "platform/foundation/Bundle.h"

QString videoPalettePagesString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("VideoPalettePages"));
}
