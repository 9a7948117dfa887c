#pragma once

#include <QString>

namespace layers {

// The text without comments, preprocessor lines and the contents of string
// and character literals (each literal stays, empty).
QString codeOnly(const QString &text);

// The text of a source file; empty when it cannot be read.
QString readSource(const QString &path);

} // namespace layers
