// The libsecret functions the secret store calls: forwarders to libsecret's
// own, which is opened at the first call (SecretLibrary.h). Only the forms
// that take their attributes as a table are called: they are not variadic.

#include "SecretLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <libsecret/secret.h>

namespace platform {

const LibrariesOpenedLater &secretLibrary()
{
    // libsecret's soname since version 0.7.
    static const LibrariesOpenedLater library({ "libsecret-1.so.0" });
    return library;
}

} // namespace platform

using platform::secretLibrary;

PIXMOSA_FORWARD_4(secretLibrary(), 0, secret_password_clearv_sync)
PIXMOSA_FORWARD_4(secretLibrary(), 0, secret_password_lookupv_binary_sync)
PIXMOSA_FORWARD_5(secretLibrary(), 0, secret_password_searchv_sync)
PIXMOSA_FORWARD_7(secretLibrary(), 0, secret_password_storev_binary_sync)
PIXMOSA_FORWARD_1(secretLibrary(), 0, secret_retrievable_get_attributes)
PIXMOSA_FORWARD_3(secretLibrary(), 0, secret_retrievable_retrieve_secret_sync)
PIXMOSA_FORWARD_2(secretLibrary(), 0, secret_value_get)
PIXMOSA_FORWARD_3(secretLibrary(), 0, secret_value_new)
PIXMOSA_FORWARD_1(secretLibrary(), 0, secret_value_unref)
