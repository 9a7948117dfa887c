// The libssh2 functions the SFTP connection calls: forwarders to libssh2's
// own, which is opened at the first call (SshLibrary.h).

#include "SshLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <libssh2.h>
#include <libssh2_sftp.h>

namespace platform {

// The forwarders below call this each time, so the list of libraries is built at the first use and
// shared from then on. A function-local static is initialised once even when several threads
// arrive together.
const LibrariesOpenedLater &sshLibrary()
{
    // libssh2's soname since version 1.0.
    static const LibrariesOpenedLater library({ "libssh2.so.1" });
    return library;
}

} // namespace platform

using platform::sshLibrary;

// The number in each macro's name is the count of parameters of the libssh2 function: none for
// libssh2_exit, nine for libssh2_knownhost_addc. It has to agree with libssh2's header. A libssh2
// function newly called by the SFTP code needs a line of its own here. Names such as
// libssh2_sftp_open or libssh2_userauth_password are macros of libssh2 over the functions ending
// in _ex, so it is the _ex function that is listed.
PIXMOSA_FORWARD_0(sshLibrary(), 0, libssh2_exit)
PIXMOSA_FORWARD_2(sshLibrary(), 0, libssh2_hostkey_hash)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_init)
PIXMOSA_FORWARD_9(sshLibrary(), 0, libssh2_knownhost_addc)
PIXMOSA_FORWARD_7(sshLibrary(), 0, libssh2_knownhost_checkp)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_knownhost_free)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_knownhost_init)
PIXMOSA_FORWARD_4(sshLibrary(), 0, libssh2_knownhost_readline)
PIXMOSA_FORWARD_6(sshLibrary(), 0, libssh2_knownhost_writeline)
PIXMOSA_FORWARD_3(sshLibrary(), 0, libssh2_session_callback_set)
PIXMOSA_FORWARD_4(sshLibrary(), 0, libssh2_session_disconnect_ex)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_session_free)
PIXMOSA_FORWARD_2(sshLibrary(), 0, libssh2_session_handshake)
PIXMOSA_FORWARD_3(sshLibrary(), 0, libssh2_session_hostkey)
PIXMOSA_FORWARD_4(sshLibrary(), 0, libssh2_session_init_ex)
PIXMOSA_FORWARD_4(sshLibrary(), 0, libssh2_session_last_error)
PIXMOSA_FORWARD_2(sshLibrary(), 0, libssh2_session_set_blocking)
PIXMOSA_FORWARD_2(sshLibrary(), 0, libssh2_session_set_timeout)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_sftp_close_handle)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_sftp_init)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_sftp_last_error)
PIXMOSA_FORWARD_4(sshLibrary(), 0, libssh2_sftp_mkdir_ex)
PIXMOSA_FORWARD_6(sshLibrary(), 0, libssh2_sftp_open_ex)
PIXMOSA_FORWARD_6(sshLibrary(), 0, libssh2_sftp_readdir_ex)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_sftp_shutdown)
PIXMOSA_FORWARD_6(sshLibrary(), 0, libssh2_sftp_symlink_ex)
PIXMOSA_FORWARD_3(sshLibrary(), 0, libssh2_sftp_write)
PIXMOSA_FORWARD_1(sshLibrary(), 0, libssh2_userauth_authenticated)
PIXMOSA_FORWARD_4(sshLibrary(), 0, libssh2_userauth_keyboard_interactive_ex)
PIXMOSA_FORWARD_3(sshLibrary(), 0, libssh2_userauth_list)
PIXMOSA_FORWARD_6(sshLibrary(), 0, libssh2_userauth_password_ex)
