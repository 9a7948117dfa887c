#pragma once

#include <QWidget>

// The recording assistant's window: a dark panel without a frame, rounded,
// its top strip in the title bar's colour, moved by dragging its
// background, above other windows on every desktop.
class KLRecordingAssistantWIndow : public QWidget
{
public:
    explicit KLRecordingAssistantWIndow(QWidget *parent = nullptr);

    // Centred on a global point (top-left origin, points).
    void centreOn(const QPointF &centre);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
