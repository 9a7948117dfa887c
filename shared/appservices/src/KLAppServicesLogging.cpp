#include "KLAppServicesLogging.h"

Q_LOGGING_CATEGORY(lcAppServices, "pixmosa.shared.appservices")
