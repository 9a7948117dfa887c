// The xdg-output protocol's code as wayland-scanner writes it (C), compiled
// here as C++: after its header, whose declarations give the interfaces the
// linkage the client needs.
#include "xdg-output-unstable-v1-client-protocol.h"

#include "xdg-output-unstable-v1-protocol.c"
