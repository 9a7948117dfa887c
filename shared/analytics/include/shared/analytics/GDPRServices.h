#pragma once

// What the user's consent reaches: every object of the registry's lists
// "KLAnalyticsService" and "KLNotificationService" answers both.
class GDPRServices
{
public:
    virtual ~GDPRServices() = default;
    virtual void optIn() = 0;
    virtual void optOut() = 0;
};
