#pragma once

#include <QWidget>

// The background of the Shortcut Keys pane: a click on it (not on a control)
// is taken, not passed on, and told, so that the window ends a recording.
class KLShortCutPreferenceView : public QWidget
{
    Q_OBJECT
public:
    explicit KLShortCutPreferenceView(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
