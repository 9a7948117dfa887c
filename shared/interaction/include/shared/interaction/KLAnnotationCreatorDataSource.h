#pragma once

#include "shared/interaction/KLAnnotationEventActionHandlerDatasource.h"
#include "shared/interaction/KLAnnotationObject.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class KLDrawingViewLayer;

// The layer keys creators ask for.
inline const QString kAnnotationLayer = QStringLiteral("kAnnotationLayer");
inline const QString kSelectionLayer = QStringLiteral("kSelectionLayer");

// What a creator asks of its session.
class KLAnnotationCreatorDataSource : public virtual KLAnnotationEventActionHandlerDatasource
{
public:
    virtual void addObject(const KLAnnotationObject &annotation) = 0;
    // Adds a finished pending object (with an undo step) and returns to
    // selection mode; the info is the creator's action information. Null is
    // ignored.
    virtual void addObject(const KLAnnotationObject &annotation, const QVariantMap &info) = 0;
    virtual std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const = 0;
    virtual double zoomFactor() const = 0;
    virtual bool canCreateObject(const KLAnnotationObject &annotation) const = 0;
    // Whether smart guides are wanted while creating.
    virtual bool guideLinesNeeded() const = 0;
};
