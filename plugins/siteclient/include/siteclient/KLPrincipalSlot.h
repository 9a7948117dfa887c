#pragma once

#include <atomic>

// The one principal object of a plug-in's process: the first one made (the
// host's), or one made on first demand.
template<typename Principal>
class KLPrincipalSlot
{
public:
    static void made(Principal *principal)
    {
        Principal *none = nullptr;
        slot().compare_exchange_strong(none, principal);
    }
    static Principal &shared()
    {
        if (Principal *principal = slot().load())
            return *principal;
        static Principal fallback;
        return *slot().load();
    }

private:
    static std::atomic<Principal *> &slot()
    {
        static std::atomic<Principal *> principal { nullptr };
        return principal;
    }
};
