#pragma once

#include "platform/foundation/PropertyList.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace testsupport {

// One tool of the tool table the programs ship ("ToolList"): its id, creator,
// panel and picture, and whether it is one of the tools that work on the
// document rather than add annotations.
struct ShippedTool
{
    QString actionId;
    QString creatorClass;
    QString panelClass;
    QString imageName;
    bool documentTool = false;
};

// The tools and the annotation tools of the tool table at path; none when it
// cannot be read.
inline QList<ShippedTool> shippedTools(const QString &path)
{
    const platform::Result<QVariant> table = platform::PropertyList::readFile(path);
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

} // namespace testsupport
