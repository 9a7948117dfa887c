#pragma once

#include <QCursor>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>

class KLEventActionToolManager;
class KLPropertiesHandler;
class KLShapeObjectCreator;

// What the tools that draw an outline in a session of their own (crop,
// area selection) share: the outline creator running in that session, and
// a cursor picked by the panel's shape type.
class KLOutlineToolSupport
{
public:
    KLOutlineToolSupport() = delete;

    // Activates the creator in the session under the action id, with the
    // tool's panel; the session is the creator's datasource and delegate.
    static void activateOutlineCreator(const std::shared_ptr<KLEventActionToolManager> &session,
                                       const std::shared_ptr<KLShapeObjectCreator> &creator, const QString &actionId,
                                       const std::shared_ptr<KLPropertiesHandler> &panel);
    // The picture for the panel's "kShapeTypeKey" (the fallback for any
    // other type) at the tools' hot spot (7, 23).
    static QCursor cursorForShapeType(const QVariantMap &panelProperties, const QHash<qint64, QString> &images,
                                      const QString &fallback);
};
