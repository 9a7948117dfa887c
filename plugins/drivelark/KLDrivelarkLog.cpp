#include "KLDrivelarkLog.h"

Q_LOGGING_CATEGORY(lcDrivelark, "pixmosa.drivelark")
