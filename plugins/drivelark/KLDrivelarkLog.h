#pragma once

#include <QLoggingCategory>

// The cloud-drive plug-in's log lines. Tokens and codes never reach them.
Q_DECLARE_LOGGING_CATEGORY(lcDrivelark)
