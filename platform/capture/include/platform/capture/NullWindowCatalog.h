#pragma once

#include "platform/capture/WindowCatalog.h"

namespace platform {

// The catalog of a session that lists no windows: every call answers
// kCaptureUnavailable with the reason it was given.
class NullWindowCatalog : public WindowCatalog
{
public:
    explicit NullWindowCatalog(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Result<QList<WindowInfo>> windows() override;
    Result<QList<WindowInfo>> windowsAtPoint(const QPointF &point) override;
    Result<WindowInfo> window(quint32 id) override;

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
