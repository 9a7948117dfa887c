#pragma once

#include <QWidget>

// A borderless window, transparent where its content paints nothing, that
// stays where it is put: the overlays of capture sessions.
class KLOverlayWindow : public QWidget
{
    Q_OBJECT
public:
    explicit KLOverlayWindow(const QRect &contentRect = {}, QWidget *parent = nullptr);
};
