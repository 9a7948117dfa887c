#pragma once

#include "platform/foundation/Error.h"

#include <QString>

namespace platform {

// The name a program registers its end of the link under:
// "<team>.<main bundle id>.<role word>.<bundle version>", for example
// "ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaOwner.100". The version is that of the
// registering program, so a main application and a helper of different builds
// look for names that the other never registers.
QString connectionName(const QString &teamId, const QString &mainBundleId, const QString &roleWord,
                       const QString &bundleVersion);

// The longest name whose socket address, "/proc/self/fd/<fd>/<name>.sock", fits
// the 108 bytes of a Unix socket address for any descriptor number.
inline constexpr qsizetype kMaximumConnectionNameLength = 72;

// A null error when name can name a socket file: 1 to 72 characters of ASCII
// letters, digits, '.', '-' and '_', starting with a letter or digit and without
// "..". Anything else (a '/', a path step, a blank, non-ASCII) is refused rather
// than escaped, so the file name always reads as the name.
Error validateConnectionName(const QString &name);

// The socket file for a valid name, inside the link folder: "<name>.sock".
QString socketFileName(const QString &name);

// The lock file that the registrant of a name holds for as long as it serves it.
QString lockFileName(const QString &name);

} // namespace platform
