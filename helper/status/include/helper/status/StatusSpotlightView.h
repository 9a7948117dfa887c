#pragma once

#include "platform/ui/View.h"

// The hint's picture: a callout drawn from its three pieces of artwork,
// stretched to the view's width, with "Start capturing here" centred in it.
// A click closes its window at once.
class StatusSpotlightView : public platform::View
{
public:
    static constexpr qreal kTextPointSize = 28;

    explicit StatusSpotlightView(QWidget *parent = nullptr);

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;

    static QColor textColor();
    QString text() const;
};
