#pragma once

#include <QString>

namespace platform {

// How one version stands relative to another.
enum class VersionOrder { Older = -1,
                          Same = 0,
                          Newer = 1 };

// Compares version strings the way every version test of the system does. A
// version is split into runs: digits, other characters (neither digits nor
// periods), or a single period. A run is a period if it is "."; a number if it is
// "0" or its value is not zero; otherwise letters (so "00" counts as letters).
// Runs are compared pairwise from the start, the first difference deciding:
//  - numbers by value (the larger is newer; any length, no overflow);
//  - a number is newer than a period or letters, a period newer than letters;
//  - letters by plain string order, the run that sorts first being newer
//    ("1.0a" is newer than "1.0b");
//  - periods are equal.
// When every common run is equal, the version with more runs is older if its next
// run is letters ("4.0b" < "4.0") and newer otherwise ("4.0.1" > "4.0",
// "4.0" > "4"). An empty version has no runs, so it is older than "1".
//
// Answers how a stands relative to b.
VersionOrder compareVersions(const QString &a, const QString &b);

inline bool isOlderVersion(const QString &a, const QString &b)
{
    return compareVersions(a, b) == VersionOrder::Older;
}

inline bool isNewerVersion(const QString &a, const QString &b)
{
    return compareVersions(a, b) == VersionOrder::Newer;
}

} // namespace platform
