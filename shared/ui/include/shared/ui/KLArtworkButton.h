#pragma once

#include "platform/ui/Button.h"
#include "shared/ui/KLInterfaceImage.h"

// A button that is only a picture of the interface's artwork, centred, without
// a border; it does not change while pressed and is dimmed while disabled.
class KLArtworkButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLArtworkButton(QWidget *parent = nullptr);

    KLInterfaceImage image() const { return mImage; }
    void setImage(const KLInterfaceImage &image);

    void drawRect(const QRectF &dirtyRect) override;

private:
    KLInterfaceImage mImage;
};
