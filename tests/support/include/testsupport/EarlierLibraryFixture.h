#pragma once

#include <QString>

namespace testsupport {

// A small library package of the product's earlier name, laid out as that
// product wrote it, in folder: "KelvanoLibrary.libKelvano" with its two
// database files (and a stray one), the image documents "Shot" (with an
// image scale of 2 in its view state), "Bare" (no view state) and "Blank"
// (nothing in its "Original" folder), the movie document "Clip" and a stray
// top-level file. Answers the package's path.
QString makeEarlierLibrary(const QString &folder);

// An earlier-product document bundle with a description, a view state
// holding the image scale and a zoom, a summary and one original.
void writeEarlierDocument(const QString &bundlePath, bool withViewState = true);

// The bundle of this program at bundle made into one of the earlier product
// at target, as that product wrote it (with the image scale 2 and a zoom in
// its view state); answers target.
QString earlierBundleFrom(const QString &bundle, const QString &target);

} // namespace testsupport
