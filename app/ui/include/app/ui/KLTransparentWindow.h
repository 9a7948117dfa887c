#pragma once

#include <QWidget>

// A window that never takes the keyboard.
class KLTransparentWindow : public QWidget
{
    Q_OBJECT
public:
    explicit KLTransparentWindow(QWidget *parent = nullptr)
        : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus)
    {
    }

    bool canBecomeKeyWindow() const { return false; }
};
