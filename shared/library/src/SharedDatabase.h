#pragma once

#include "shared/database/KLDatabaseInterface.h"

// The library's database: the shared interface.
inline KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}
