#pragma once

// What the preferences ask of the main application's end of the helper link
// (the service under "CaptureProcessService", which offers this beside its
// other roles) about the helper's status-menu item; nothing happens while the
// link is not valid.
class KLHelperStatusMenuLink
{
public:
    virtual ~KLHelperStatusMenuLink() = default;
    virtual void activateStatusMenu() = 0;
    virtual void removeStatusMenu() = 0;
};
