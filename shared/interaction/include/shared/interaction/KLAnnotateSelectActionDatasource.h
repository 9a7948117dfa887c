#pragma once

#include <QString>

#include <memory>

class KLPropertiesHandler;

// What a selection command asks of the object that issues it: the property
// panel of a tool, to bind a single selected annotation to.
class KLAnnotateSelectActionDatasource
{
public:
    virtual ~KLAnnotateSelectActionDatasource() = default;

    // Null when no panel serves the tool.
    virtual std::shared_ptr<KLPropertiesHandler> getPropertiesHandlerForTool(const QString &toolId) const = 0;
};
