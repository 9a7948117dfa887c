#pragma once

#include "helper/recording/KLPanelFrameAnimator.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class KLMagnifierView;
class QLabel;
class QWidget;

// The small floating panels that can go with the choice of an area to
// record: a hint panel with a text, a coordinate panel with the area's width
// and height, and a combined panel with the pointer's position, an optional
// hint and a magnifier. Each is placed with its top-left corner at a point in
// screen coordinates (y up), sized to its text, and grows or shrinks when the
// magnifier is switched, keeping its top edge where the panels hang from it
// (recordingPanelCoordinate 2 or 3), else its bottom edge. A shown panel
// asked to animate changes its frame over 0.2 s for each 150 points; the
// combined panel always animates the magnifier's switch, and a magnifier
// shown appears once its panel has grown. A panel placed while it changes is
// placed from the frame it is heading for. Main thread only.
class KLRecordingPanel : public QObject
{
public:
    static constexpr qreal kTextMargin = 30;
    static constexpr qreal kInfoAndCoordinateHeight = 200;
    static constexpr qreal kCoordinateHeight = 155;
    inline static const QString kShowKeyBoardTipsKey = QStringLiteral("ShowKeyBoardTips");

    // mainHeight: the main display's height, where screen and Qt coordinates meet.
    KLRecordingPanel(int recordingType, qreal mainHeight);
    ~KLRecordingPanel() override;

    int recordingType() const { return mRecordingType; }
    int recordingPanelCoordinate() const { return mRecordingPanelCoordinate; }
    void setRecordingPanelCoordinate(int coordinate) { mRecordingPanelCoordinate = coordinate; }
    bool isMagnifierShown() const { return mDisplayMagnifier; }
    QWidget *infoPanel() const { return mInfoPanel.get(); }
    QWidget *coordinatePanel() const { return mCoordinatePanel.get(); }
    QWidget *infoAndCoordinatePanel() const { return mInfoAndCoordinatePanel.get(); }
    const KLPanelFrameAnimator &frameAnimator() const { return mAnimator; }

    void putUpInfoPanelWithString(const QString &text, const QPointF &point);
    void moveInfoPanelToPoint(const QPointF &point, bool animation);
    QRectF infoPanelFrame() const;
    void removeInfoPanel();
    bool isInfoPanelVisible() const;

    void setTooltipString(const QString &text);
    void putUpInfoAndCoordinatePanelWithString(const QString &text, const QPointF &point, const QPointF &coordinate);
    void moveInfoAndCoordinatePanelToLocation(const QPointF &point, const QPointF &coordinate, bool animation);
    QRectF infoAndCoordiatePanelFrame() const;
    bool isInfoAndCoordinatePanelVisible() const;
    void removeInfoAndCoordinatePanel();

    void putUpCoordinatePanel(const QPointF &point, const QSizeF &coordinate, bool animation);
    void moveCoordinatePanelToLocation(const QPointF &point, const QSizeF &coordinate, bool animation);
    bool isCoordinatePanelVisible() const;
    void removeCoordinatePanel();

    void setShowsMagnifier(bool show, bool animated = true);
    KLMagnifierView *magnifierView() const;

    static QString sizeText(const QSizeF &size);
    static QString positionText(const QPointF &position);

private:
    void buildPanels();
    // Width from the text, origin and height kept.
    void updatePanelFrame(QWidget &panel, const QString &text);
    // The frame in screen coordinates (y up), that the panel is heading for,
    // and a panel given one.
    QRectF toScreen(const QRect &geometry) const;
    QRectF screenFrame(const QWidget &panel) const;
    QRectF headingFrame(const QWidget &panel) const;
    void setScreenFrame(QWidget &panel, const QRectF &frame, bool animate = false, std::function<void()> done = {});
    void placeTopLeft(QWidget &panel, const QPointF &point, bool ceiling, bool animate);
    void resizeForMagnifier(QWidget &panel, qreal height, bool animate, KLMagnifierView &magnifier);
    void showMagnifierView();

    int mRecordingType;
    qreal mMainHeight;
    bool mDisplayMagnifier = true;
    int mRecordingPanelMode = 1;
    int mRecordingPanelCoordinate = 3;
    std::unique_ptr<QWidget> mInfoPanel;
    std::unique_ptr<QWidget> mCoordinatePanel;
    std::unique_ptr<QWidget> mInfoAndCoordinatePanel;
    QLabel *mInfoField = nullptr;
    QLabel *mCoordinateTextField = nullptr;
    QLabel *mInfoAndCoordinateField = nullptr;
    QLabel *mCoordinateAndInfoField = nullptr;
    QWidget *mInfoView = nullptr;
    KLMagnifierView *mMagnifierView = nullptr;
    KLMagnifierView *mInfoCoordinatePanelMagnifierView = nullptr;
    KLPanelFrameAnimator mAnimator;
};
