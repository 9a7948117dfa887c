/*
 * Helpers for tools that draw an outline in a nested session: one installs the outline creator
 * there, the other picks a cursor by shape type.
 */
#include "shared/interaction/KLOutlineToolSupport.h"

#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLEventActionToolManager.h"
#include "shared/interaction/KLShapeObjectCreator.h"
#include "shared/interaction/KLToolCursor.h"

void KLOutlineToolSupport::activateOutlineCreator(const std::shared_ptr<KLEventActionToolManager> &session,
                                                  const std::shared_ptr<KLShapeObjectCreator> &creator,
                                                  const QString &actionId,
                                                  const std::shared_ptr<KLPropertiesHandler> &panel)
{
    if (!session)
        return;
    // The session becomes both data source and delegate before activation, so the creator is fully
    // connected when its tool starts.
    creator->setDatasource(session);
    creator->setDelegate(session);
    session->activateTool(std::make_shared<KLAnnotationTool>(actionId, creator, panel));
}

QCursor KLOutlineToolSupport::cursorForShapeType(const QVariantMap &panelProperties, const QHash<qint64, QString> &images,
                                                 const QString &fallback)
{
    // A missing key reads as 0, which gives the fallback image unless the table has an entry for
    // 0.
    const qint64 type = panelProperties.value(QStringLiteral("kShapeTypeKey")).toLongLong();
    return KLToolCursor::named(images.value(type, fallback), { 7, 23 });
}
