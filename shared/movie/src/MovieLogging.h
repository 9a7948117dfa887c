#pragma once

#include <QLoggingCategory>

// The movie model's messages: refused input, files left alone.
Q_DECLARE_LOGGING_CATEGORY(lcMovieModel)
