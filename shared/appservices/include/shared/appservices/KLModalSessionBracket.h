#pragma once

class KLAppInstance;

// Brackets a modal session so that a modal window in either program blocks
// both: before it, the other program's toolbar and then this program's go
// off, then the other program's interface and this one's, and this program
// comes forward; after it, "KLModalStatusEndNotification" is posted, the
// helper brings the main application forward, and toolbars and interfaces
// come back on, the other program's first. The other program is the one
// registered under "KLProxyService" (reached as its "appInstance" object);
// without a link only this program is switched.
class KLModalSessionBracket
{
public:
    explicit KLModalSessionBracket(KLAppInstance &application) : mApplication(application) {}

    void begin();
    // sender: the application object, the sender of the notification.
    void end(const void *sender);

private:
    KLAppInstance &mApplication;
};
