#include "KLShellLogging.h"

Q_LOGGING_CATEGORY(lcShell, "pixmosa.app.shell")
