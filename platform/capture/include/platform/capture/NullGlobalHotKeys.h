#pragma once

#include "platform/capture/GlobalHotKeys.h"

namespace platform {

// The hot keys of a session that gives programs no global keys: every
// registration answers kCaptureUnavailable with the reason it was given, and
// nothing holds the keys.
class NullGlobalHotKeys : public GlobalHotKeys
{
public:
    explicit NullGlobalHotKeys(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    void setHandler(std::function<void(int id)>) override {}
    Error registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description) override;
    void unregisterHotKey(int) override {}
    void unregisterAll() override {}
    // The problem is what every registration answers.
    Bindings bindings() const override { return { {}, {}, refusal() }; }

private:
    QString refusal() const;

    QString mReason;
};

} // namespace platform
