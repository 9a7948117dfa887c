#pragma once

// The base of every object kept in the service registry. Services are looked up
// by key and reached through the interface their readers expect, so the base only
// needs to be polymorphic.
class KLService
{
public:
    virtual ~KLService() = default;

protected:
    KLService() = default;
    KLService(const KLService &) = default;
    KLService &operator=(const KLService &) = default;
};
