#pragma once

#include "platform/ipc/ServedObject.h"

// The root object of a link end that serves nothing.
class NoRoot : public platform::ServedObject
{
public:
    bool respondsToOperation(const QString &) const override { return false; }
    platform::Result<QVariant> invokeOperation(const QString &, const QVariantList &) override { return QVariant(); }
};
