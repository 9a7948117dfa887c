#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QString>

#include <memory>

class KLAnnotationSelectionContainerInterface;
class KLUndoManager;

inline const QString kKLAnnotationUpdateAlignmentNotification = QStringLiteral("KLAnnotationUpdateAlignmentNotification");
inline const QString kKLAnnotationUpdateHorizontalFlipNotification
    = QStringLiteral("KLAnnotationUpdateHorizontalFlipNotification");
inline const QString kKLAnnotationUpdateVerticalFlipNotification
    = QStringLiteral("KLAnnotationUpdateVerticalFlipNotification");
inline const QString kKLAnnotationUpdateDidChangeLayeringNotification
    = QStringLiteral("KLAnnotationUpdateDidChangeLayeringNotification");
inline const QString kKLAnnotationUpdateLockNotification = QStringLiteral("KLAnnotationUpdateLockNotification");

// The base of the commands that change properties of the selection as a
// whole (align, flip, order, lock): the selection they act on and the undo
// manager of those that register their own steps. Disabled and doing
// nothing here. Each posts its notification after the change.
class KLAnnotationPropertyActionBase
{
public:
    virtual ~KLAnnotationPropertyActionBase() = default;

    void setSelectionDatasource(const KLAnnotationSelectionContainerInterface *selection) { mSelectionDatasource = selection; }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }

    virtual bool shouldEnable() const { return false; }
    virtual void executeAction() {}

protected:
    KLAnnotationObjects selectedAnnotations() const;
    std::shared_ptr<KLUndoManager> undoManager() const { return mUndoManager.lock(); }
    void post(const QString &name, bool withSender) const;

private:
    const KLAnnotationSelectionContainerInterface *mSelectionDatasource = nullptr;
    std::weak_ptr<KLUndoManager> mUndoManager;
};
