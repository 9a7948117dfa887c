// The protocols' code as wayland-scanner writes it (C), compiled here as
// C++: after their headers, whose declarations give the interfaces the
// linkage the client needs.
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include "virtual-keyboard-unstable-v1-protocol.c"
#include "wlr-virtual-pointer-unstable-v1-protocol.c"
