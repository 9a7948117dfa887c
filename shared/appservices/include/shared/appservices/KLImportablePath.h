#pragma once

#include <QString>

// Whether the library can take in the file or document bundle at the path:
// it exists, a folder only with a document bundle's extension, and its
// extension is one of KLAppInfo's supported image or movie files
// (case-sensitive).
bool isImportablePath(const QString &path);
