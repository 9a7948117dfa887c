#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class KLAnnotationAllSelectModeDatasource;
class KLAnnotationAllSelectModeDelegate;

// Posted (with the command as sender) after the command put an editing
// session into selection mode.
inline const QString kActivateSelectToolNotification = QStringLiteral("ActivateSelectNotification");

// Switches an editing session (its datasource) to the select tool: the
// selection is emptied, the current handler makes way for a new selection
// handler. Any other tool action is the document engine's to run.
class KLAnnotateAction
{
public:
    // The select action.
    static constexpr quint64 kSelectActionId = 131;

    void setDatasource(const std::shared_ptr<KLAnnotationAllSelectModeDatasource> &datasource) { mDatasource = datasource; }
    void setDelegate(const std::shared_ptr<KLAnnotationAllSelectModeDelegate> &delegate) { mDelegate = delegate; }

    void execute(quint64 actionId);

private:
    std::weak_ptr<KLAnnotationAllSelectModeDatasource> mDatasource;
    std::weak_ptr<KLAnnotationAllSelectModeDelegate> mDelegate;
};
