#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace inspectorstest {

// One tool of the tool table the program ships ("ToolList" among the
// bundle's resources): its id, creator, panel and picture, and whether it is
// one of the tools that work on the document rather than add annotations.
struct ShippedTool
{
    QString actionId;
    QString creatorClass;
    QString panelClass;
    QString imageName;
    bool documentTool = false;
};

inline QList<ShippedTool> shippedTools()
{
    const platform::Result<QVariant> table
        = platform::PropertyList::readFile(platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/ToolList"));
    QList<ShippedTool> tools;
    if (!table)
        return tools;
    for (const QString &list : { QStringLiteral("kTools"), QStringLiteral("kAnnotationTools") }) {
        for (const QVariant &entry : table->toMap().value(list).toList()) {
            const QVariantMap fields = entry.toMap();
            tools.append({ fields.value(QStringLiteral("kActionID")).toString(),
                           fields.value(QStringLiteral("kToolCreator")).toString(),
                           fields.value(QStringLiteral("kToolPropertiesHandler")).toString(),
                           fields.value(QStringLiteral("kToolImage")).toString(), list == u"kTools" });
        }
    }
    return tools;
}

} // namespace inspectorstest
