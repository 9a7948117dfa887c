#pragma once

#include <QtCore/qglobal.h>

// Marks what the site contract library exports to the main application and the
// site plug-ins, which all link the one copy.
#if defined(KLSITECONTRACT_LIBRARY)
#define KLSITECONTRACT_EXPORT Q_DECL_EXPORT
#else
#define KLSITECONTRACT_EXPORT Q_DECL_IMPORT
#endif
