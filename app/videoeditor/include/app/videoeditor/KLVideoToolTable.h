#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLBaseTool;
class KLEventHandlerDatasource;
class KLEventHandlerDelegate;

// The video editor's tool table, the bundle's "VideoToolList" (the image
// editor's is "ToolList"): tool records under "kTools" (event-action tools)
// and "kAnnotationTools", each with "kActionID", "kToolCreator",
// "kToolPropertiesHandler" and "kToolImage". Tools are made through the
// fixed class registries of creators and panels, never by any other name.
class KLVideoToolTable
{
public:
    inline static const QString kResource = QStringLiteral("VideoToolList");

    // None read leaves the table empty: every tool is then unknown.
    void load();
    bool isEmpty() const { return mTable.isEmpty(); }
    // The first record of the identifier in the list.
    std::optional<QVariantMap> entry(const QString &list, quint64 actionId) const;
    // The tool of the first record of the identifier; none without one.
    std::shared_ptr<KLBaseTool> makeTool(quint64 actionId, bool eventActionTool,
                                         const std::shared_ptr<KLEventHandlerDatasource> &datasource,
                                         const std::shared_ptr<KLEventHandlerDelegate> &delegate) const;

private:
    QVariantMap mTable;
};
