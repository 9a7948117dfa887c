#pragma once

#include "shared/interaction/KLEventHandlerDatasource.h"

// The datasource of a behaviour: as a rule the session that keeps it.
class KLEventBehaviorDatasource : public virtual KLEventHandlerDatasource
{
};
