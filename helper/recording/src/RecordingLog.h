#pragma once

#include <QLoggingCategory>

// What the recording engine logs: its choices, inputs that cannot record, frames dropped.
Q_DECLARE_LOGGING_CATEGORY(lcRecording)
