// lib2geom's curve fitting, the one function of lib2geom the geometry calls:
// a forwarder to lib2geom's own, which is opened at the first call rather
// than when the program starts. Most runs of the programs never fit a
// freehand stroke, and lib2geom with the libraries it pulls in (GSL, cairo,
// pixman) costs each program about 1.7 MiB of resident memory whether it is
// called or not.

#include "platform/foundation/LibrariesOpenedLater.h"

#include <2geom/bezier-utils.h>

namespace {

const platform::LibrariesOpenedLater &twoGeomLibrary()
{
    // The soname of lib2geom 1.2's interface.
    static const platform::LibrariesOpenedLater library({ "lib2geom.so.1.2.0" });
    return library;
}

} // namespace

namespace Geom {

// Hidden, so that lib2geom's own calls of the function never reach it. The
// library exports it under its C++ name, which the header's declaration
// (and so this definition's signature) spells.
__attribute__((visibility("hidden"))) int bezier_fit_cubic_r(Point bezier[], Point const data[], int len, double error,
                                                             unsigned max_beziers)
{
    static const auto own = reinterpret_cast<decltype(&bezier_fit_cubic_r)>(
        twoGeomLibrary().function(0, "_ZN4Geom18bezier_fit_cubic_rEPNS_5PointEPKS0_idj"));
    return own(bezier, data, len, error, max_beziers);
}

} // namespace Geom
