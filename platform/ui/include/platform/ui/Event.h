#pragma once

// The input event of the interface layer. It lives in platform/input, so that
// model code (editing sessions) takes it without linking widgets; widget code
// includes it from here or from there.
#include "platform/input/Event.h"

#include <QWidget>
