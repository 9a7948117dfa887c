/*
 * Defines the logging category under which the SVG code writes its warnings.
 */
#include "SVGLog.h"

Q_LOGGING_CATEGORY(lcSVG, "pixmosa.shared.svg")
