/*
 * Keeps the identifier a behaviour is found by and offers its datasource under the
 * behaviour-specific type.
 */
#include "shared/interaction/KLEventBehavior.h"

#include "shared/interaction/KLEventBehaviorDatasource.h"

KLEventBehavior::KLEventBehavior(QString behaviorId)
    : mBehaviorId(std::move(behaviorId))
{
}

std::shared_ptr<KLEventBehaviorDatasource> KLEventBehavior::eventBehaviorDatasource() const
{
    return datasourceAs<KLEventBehaviorDatasource>();
}
