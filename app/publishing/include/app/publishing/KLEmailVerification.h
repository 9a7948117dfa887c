#pragma once

class KLAccount;

// The file-sharing site shares links only from a verified e-mail address.
// Before the copy-link switch of such an account is turned on, the site's
// plug-in is asked whether the address is verified (a yes is remembered in
// "EmailVerified"); an address that is not is put to the user, who may keep
// the switch on or turn it off. The publish panel and the site's pane ask
// the same. Main thread.
class KLEmailVerification
{
public:
    // Whether the switch stays on. Without a plug-in that can tell, it does.
    static bool confirmCopyingLinks(const KLAccount &account);
};
