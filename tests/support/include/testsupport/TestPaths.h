#pragma once

#include <QString>

// Where the files a test reads are, found from the test program's own place at
// run time, so that no compile of a test carries a path of one checkout. They
// answer before the application exists too.
namespace testsupport {

// A file or folder of the project's sources: sourcePath("tests/shared/svg/fixtures").
QString sourcePath(const QString &relativePath);
// A file or folder of the build tree: buildPath("tests/platform/system/gsettings").
QString buildPath(const QString &relativePath);
// A program built beside the test programs, such as a second process a test starts.
QString programPath(const QString &name);

} // namespace testsupport
