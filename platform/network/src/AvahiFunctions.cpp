// The Avahi functions the service discovery calls: forwarders to Avahi's own,
// which are opened at the first call (AvahiLibraries.h).

#include "AvahiLibraries.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/simple-watch.h>

namespace platform {

// Builds the pair of libraries at the first call and hands the same object to every forwarder
// below. As a static inside the function it is ready whenever it is asked for, even by code that
// runs while other statics are being set up. AvahiLibrary picks an entry by its place in the list,
// so the two must be changed together.
const LibrariesOpenedLater &avahiLibraries()
{
    // The sonames of Avahi's client libraries since version 0.6, in the order
    // of AvahiLibrary.
    static const LibrariesOpenedLater libraries({ "libavahi-client.so.3", "libavahi-common.so.3" });
    return libraries;
}

} // namespace platform

using platform::avahiLibraries;
using platform::AvahiLibrary;

// The forwarders stand outside the namespace because they bear Avahi's own global names. The
// number in each macro is the count of the function's parameters: avahi_client_errno takes one,
// avahi_simple_poll_new none, and avahi_client_new five (poll, flags, callback, user data, error).
// A further Avahi function needs a line with the right count and the library that exports it.
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_client_errno)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_client_free)
PIXMOSA_FORWARD_5(avahiLibraries(), AvahiLibrary::Client, avahi_client_new)
PIXMOSA_FORWARD_10(avahiLibraries(), AvahiLibrary::Client, avahi_entry_group_add_service_strlst)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_entry_group_commit)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_entry_group_free)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_entry_group_get_client)
PIXMOSA_FORWARD_3(avahiLibraries(), AvahiLibrary::Client, avahi_entry_group_new)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_entry_group_reset)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_service_browser_free)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_service_browser_get_client)
PIXMOSA_FORWARD_8(avahiLibraries(), AvahiLibrary::Client, avahi_service_browser_new)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_service_resolver_free)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Client, avahi_service_resolver_get_client)
PIXMOSA_FORWARD_10(avahiLibraries(), AvahiLibrary::Client, avahi_service_resolver_new)
PIXMOSA_FORWARD_3(avahiLibraries(), AvahiLibrary::Common, avahi_address_snprint)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Common, avahi_alternative_service_name)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Common, avahi_free)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Common, avahi_simple_poll_free)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Common, avahi_simple_poll_get)
PIXMOSA_FORWARD_0(avahiLibraries(), AvahiLibrary::Common, avahi_simple_poll_new)
PIXMOSA_FORWARD_1(avahiLibraries(), AvahiLibrary::Common, avahi_strerror)
