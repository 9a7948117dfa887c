#pragma once

#include "shared/interaction/KLCoordinatePanelInterface.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The coordinate panel of the drawing sessions: a small floating window that
// never takes the keyboard, with one text field showing "W:… H:…" on black
// at 65 % opacity. A window of the interface layer, so it lives here; the
// sessions reach it through KLCoordinatePanelInterface.
//
// Screen points are in the global y-up coordinates of platform::ScreenSpace.
// Main thread only.
class KLCoordinatePanel : public KLCoordinatePanelInterface
{
public:
    KLCoordinatePanel();
    ~KLCoordinatePanel() override;
    KLCoordinatePanel(const KLCoordinatePanel &) = delete;
    KLCoordinatePanel &operator=(const KLCoordinatePanel &) = delete;

    void displayCoordinatePanelAtPoint(const QPointF &origin, const QSizeF &coordinate) override;
    void closeCoordinatePanel() override;
    // The zero rectangle when there is no panel.
    QRectF frame() const override;
    // The main screen's frame when no screen holds the point.
    QRectF displayRectForScreenPoint(const QPointF &point) const override;

    QWidget *panel() const { return mCoordinatePanel; }
    QLabel *field() const { return mCoordinateField; }

private:
    QPointer<QWidget> mCoordinatePanel;
    QPointer<QLabel> mCoordinateField;
};
