#include "KLOldContractSitePlugin.h"
