/*
 * Looks up the editor's alert texts through the application's main bundle.
 */
#include "KLVideoEditorStrings.h"

#include "platform/foundation/Bundle.h"

QString videoEditorString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("VideoEditor"));
}
