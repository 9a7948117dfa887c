#pragma once

#include <QLoggingCategory>

namespace platform {

// What the capture layer logs: its refusals and failures, and how it serves
// (SHM or not, compositing or not).
Q_DECLARE_LOGGING_CATEGORY(lcCapture)

} // namespace platform
