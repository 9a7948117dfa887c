/*
 * Looks up interface text in the main bundle's Inspectors table and builds width labels, such as
 * 30 plus the localized unit.
 */
#include "app/inspectors/KLInspectorStrings.h"

#include "platform/foundation/Bundle.h"

QString KLInspectorStrings::localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Inspectors"));
}

QString KLInspectorStrings::widthText(qint64 width)
{
    return QString::number(width) + u' ' + localized(QStringLiteral("PIXEL"));
}
