/*
 * Looks texts up in the "WebCapture" table of the main bundle.
 */
#include "KLWebCaptureStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedWebCaptureString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("WebCapture"));
}

QString formattedWebCaptureString(const QString &key, const QVariantList &arguments)
{
    // The key is localized first, so the arguments fill the translated text.
    return platform::formatString(localizedWebCaptureString(key), arguments);
}
