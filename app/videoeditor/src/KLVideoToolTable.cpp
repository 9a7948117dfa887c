#include "app/videoeditor/KLVideoToolTable.h"

#include "app/videoeditor/KLVideoCropCreator.h"
#include "app/videoeditor/KLVideoCropObject.h"
#include "app/videoeditor/KLVideoCropPropertiesHandler.h"

#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLEventActionTool.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/PropertyList.h"

#include <QLoggingCategory>

// The editor's own tools are registered with its table, which every session
// reads, so that a program never goes without them.
PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLVideoCropCreator, "KLVideoCropCreator");
PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLVideoCropPropertiesHandler, "KLVideoCropPropertiesHandler");
PLATFORM_REGISTER_CLASS(KLDrawableObject, KLVideoCropObject, "KLVideoCropObject");

namespace {
Q_LOGGING_CATEGORY(lcVideoTools, "pixmosa.app.videoeditor")

const QString kToolsKey = QStringLiteral("kTools");
const QString kAnnotationToolsKey = QStringLiteral("kAnnotationTools");
const QString kActionIdKey = QStringLiteral("kActionID");
const QString kToolCreatorKey = QStringLiteral("kToolCreator");
const QString kToolPropertiesHandlerKey = QStringLiteral("kToolPropertiesHandler");
const QString kToolImageKey = QStringLiteral("kToolImage");
} // namespace

void KLVideoToolTable::load()
{
    const QString path = platform::Bundle::mainBundle().resourcePath() + u'/' + kResource;
    const platform::Result<QVariant> table = platform::PropertyList::readFile(path);
    mTable = table ? table->toMap() : QVariantMap();
    if (!table)
        qCWarning(lcVideoTools) << "No video tool table:" << table.error().localizedDescription();
}

std::optional<QVariantMap> KLVideoToolTable::entry(const QString &list, quint64 actionId) const
{
    for (const QVariant &record : mTable.value(list).toList()) {
        const QVariantMap fields = record.toMap();
        if (fields.value(kActionIdKey).toString().trimmed().toULongLong() == actionId)
            return fields;
    }
    return std::nullopt;
}

std::shared_ptr<KLBaseTool> KLVideoToolTable::makeTool(quint64 actionId, bool eventActionTool,
                                                       const std::shared_ptr<KLEventHandlerDatasource> &datasource,
                                                       const std::shared_ptr<KLEventHandlerDelegate> &delegate) const
{
    const std::optional<QVariantMap> record = entry(eventActionTool ? kToolsKey : kAnnotationToolsKey, actionId);
    if (!record)
        return nullptr;
    const QString identifier = record->value(kActionIdKey).toString();
    const QString creator = record->value(kToolCreatorKey).toString();
    const QString panel = record->value(kToolPropertiesHandlerKey).toString();
    const QString image = record->value(kToolImageKey).toString();
    if (eventActionTool)
        return std::make_shared<KLEventActionTool>(identifier, creator, panel, image, datasource, delegate);
    return std::make_shared<KLAnnotationTool>(identifier, creator, panel, image, datasource, delegate);
}
