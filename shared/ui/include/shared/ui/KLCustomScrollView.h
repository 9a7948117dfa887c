#pragma once

#include <QScrollArea>

// A scroll view that paints no background of its own: what lies behind it
// shows wherever its content does not draw.
class KLCustomScrollView : public QScrollArea
{
    Q_OBJECT
public:
    explicit KLCustomScrollView(QWidget *parent = nullptr);
};
