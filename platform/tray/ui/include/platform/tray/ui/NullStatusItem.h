#pragma once

#include "platform/tray/ui/StatusItem.h"

namespace platform {

// The item of a session where none can be shown: it keeps nothing, and
// showing it answers kStatusItemUnavailable with the reason it was given.
class NullStatusItem : public StatusItem
{
public:
    explicit NullStatusItem(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    void setToolTip(const QString &toolTip) override;
    void setIcon(const QIcon &icon) override;
    void setMenu(QMenu *menu) override;
    Error show() override;
    void hide() override;
    QRect geometry() const override;
    bool hasHost() const override { return false; }

private:
    QString mReason;
};

} // namespace platform
