/*
 * Drives the small floating panels beside the pointer: a hint, a coordinate panel, and one
 * combining both, the last two with a magnifier. Callers give points and receive frames with y
 * pointing up, while the widgets use Qt's y pointing down; toScreen() and setScreenFrame() are the
 * crossing points. Placement and resizing start from the frame the animator reports for a panel
 * and go back through the animator. mRecordingPanelMode records which panel was put up and decides
 * whose magnifier and frame are reported.
 */
#include "helper/recording/KLRecordingPanel.h"

#include "helper/recording/KLMagnifierView.h"

#include "shared/defaults/KLUserDefaults.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace {

constexpr qreal kCoordinateWidth = 140;
// The first placeholder is the vertical padding and the second the horizontal, as style sheets
// order them.
const QString kFieldStyle = QStringLiteral("QLabel { color: white; background: rgba(37, 37, 37, 0.95); "
                                           "border: 1px solid rgba(255, 255, 255, 0.1); border-radius: 4px; padding: %1px %2px; }");

std::unique_ptr<QWidget> panel()
{
    // These panels must take neither focus nor activation, or showing a hint would pull the
    // keyboard away from the window in use.
    auto made = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    made->setAttribute(Qt::WA_TranslucentBackground);
    made->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *column = new QVBoxLayout(made.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return made;
}

// A text field with the text placed at (x, y) inside it.
QLabel *field(QWidget &parent, int x, int y)
{
    auto *label = new QLabel(&parent);
    // y is filled in before x to suit the order of the placeholders.
    label->setStyleSheet(kFieldStyle.arg(y).arg(x));
    parent.layout()->addWidget(label);
    return label;
}

bool showsKeyBoardTips()
{
    return KLUserDefaults::integerForKey(KLRecordingPanel::kShowKeyBoardTipsKey) == 1;
}

} // namespace

KLRecordingPanel::KLRecordingPanel(int recordingType, qreal mainHeight)
    : mRecordingType(recordingType), mMainHeight(mainHeight)
{
    buildPanels();
    // Comes after buildPanels() because it resizes the panels and switches the magnifiers made
    // there.
    setShowsMagnifier(KLUserDefaults::boolForKey(QStringLiteral("MagnifierEnabledState")), false);
}

KLRecordingPanel::~KLRecordingPanel() = default;

void KLRecordingPanel::buildPanels()
{
    // "RecordingPanel": the coordinate panel with its magnifier.
    mCoordinatePanel = panel();
    mCoordinateTextField = field(*mCoordinatePanel, 0, 3);
    mMagnifierView = new KLMagnifierView(mCoordinatePanel.get());
    mCoordinatePanel->layout()->addWidget(mMagnifierView);
    mCoordinatePanel->setGeometry(0, 0, int(kCoordinateWidth), int(kCoordinateHeight));
    // "RecordingInfoPanel": the hint.
    mInfoPanel = panel();
    mInfoField = field(*mInfoPanel, 0, 5);
    mInfoPanel->setGeometry(0, 0, int(kCoordinateWidth), 26);
    // "FollowMouseInfoPanel": the hint above the pointer's position and its magnifier.
    mInfoAndCoordinatePanel = panel();
    mInfoView = new QWidget(mInfoAndCoordinatePanel.get());
    auto *infoColumn = new QVBoxLayout(mInfoView);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    mInfoAndCoordinatePanel->layout()->addWidget(mInfoView);
    mInfoAndCoordinateField = field(*mInfoView, 2, 4);
    mCoordinateAndInfoField = field(*mInfoAndCoordinatePanel, 0, 2);
    mInfoCoordinatePanelMagnifierView = new KLMagnifierView(mInfoAndCoordinatePanel.get());
    mInfoAndCoordinatePanel->layout()->addWidget(mInfoCoordinatePanelMagnifierView);
    mInfoAndCoordinatePanel->setGeometry(0, 0, int(kCoordinateWidth), int(kInfoAndCoordinateHeight));
}

QString KLRecordingPanel::sizeText(const QSizeF &size)
{
    // A drag to the left or upwards gives negative extents; the absolute value shows the plain
    // size.
    return QStringLiteral("W:%1    H:%2").arg(std::abs(size.width()), 0, 'f', 0).arg(std::abs(size.height()), 0, 'f', 0);
}

QString KLRecordingPanel::positionText(const QPointF &position)
{
    return QStringLiteral("X: %1    Y :%2").arg(std::abs(position.x()), 0, 'f', 0).arg(std::abs(position.y()), 0, 'f', 0);
}

QRectF KLRecordingPanel::toScreen(const QRect &qt) const
{
    // The result's y is the lower edge. With a main height of 1080, a panel at y 100 and 40 high
    // gets 1080 - 100 - 40 = 940.
    return { qreal(qt.x()), mMainHeight - qt.y() - qt.height(), qreal(qt.width()), qreal(qt.height()) };
}

QRectF KLRecordingPanel::screenFrame(const QWidget &panel) const
{
    return toScreen(panel.geometry());
}

QRectF KLRecordingPanel::headingFrame(const QWidget &panel) const
{
    // Asks the animator and not the widget, whose geometry is what screenFrame() reports. Changes
    // that build on one another start from here.
    return toScreen(mAnimator.frameHeadingFor(panel));
}

void KLRecordingPanel::setScreenFrame(QWidget &panel, const QRectF &frame, bool animate, std::function<void()> done)
{
    // The same flip as toScreen(), applied backwards; a change to one needs the matching change in
    // the other.
    const QRect qt = QRectF(frame.x(), mMainHeight - frame.y() - frame.height(), frame.width(), frame.height()).toRect();
    mAnimator.setFrame(panel, qt, animate, std::move(done));
}

void KLRecordingPanel::placeTopLeft(QWidget &panel, const QPointF &point, bool ceiling, bool animate)
{
    const QPointF corner = ceiling ? QPointF(std::ceil(point.x()), std::ceil(point.y())) : point;
    const QRectF frame = headingFrame(panel);
    // The point is the upper left corner, but a frame starts at its lower edge, so the height is
    // taken off. With rounding, (100.2, 500.4) becomes (101, 501), and a panel 26 high starts at y
    // 475.
    setScreenFrame(panel, QRectF(corner.x(), corner.y() - frame.height(), frame.width(), frame.height()), animate);
}

void KLRecordingPanel::updatePanelFrame(QWidget &panel, const QString &text)
{
    // The hint field's font measures the text for whichever panel is passed, so the fields must
    // keep the same font for the width to fit.
    const qreal width = QFontMetricsF(mInfoField->font()).horizontalAdvance(text) + kTextMargin;
    const QRectF frame = headingFrame(panel);
    // With y up, topLeft() is the lower left corner on screen. It stays put and only the width
    // changes.
    setScreenFrame(panel, QRectF(frame.topLeft(), QSizeF(std::ceil(width), frame.height())));
    panel.update();
}

// --- The hint panel -----------------------------------------------------------------------

void KLRecordingPanel::putUpInfoPanelWithString(const QString &text, const QPointF &point)
{
    if (!showsKeyBoardTips())
        return;
    // The width is set before the move because placeTopLeft() reuses the size of the frame it
    // finds.
    updatePanelFrame(*mInfoPanel, text);
    mInfoField->setText(text);
    moveInfoPanelToPoint(point, false);
    mInfoPanel->show();
}

void KLRecordingPanel::moveInfoPanelToPoint(const QPointF &point, bool animation)
{
    // With the tips switched off the panel is left where it is, just as it is never put up.
    if (showsKeyBoardTips())
        placeTopLeft(*mInfoPanel, point, true, animation);
}

QRectF KLRecordingPanel::infoPanelFrame() const
{
    return screenFrame(*mInfoPanel);
}

void KLRecordingPanel::removeInfoPanel()
{
    // The combined panel shows a hint too and goes away together with this one.
    mInfoAndCoordinatePanel->hide();
    mInfoPanel->hide();
}

bool KLRecordingPanel::isInfoPanelVisible() const
{
    return mInfoPanel->isVisible();
}

// --- The combined panel ---------------------------------------------------------------------

void KLRecordingPanel::setTooltipString(const QString &text)
{
    updatePanelFrame(*mInfoAndCoordinatePanel, text);
    mInfoAndCoordinateField->setText(text);
}

void KLRecordingPanel::putUpInfoAndCoordinatePanelWithString(const QString &text, const QPointF &point, const QPointF &coordinate)
{
    mRecordingPanelMode = 1;
    setTooltipString(text);
    moveInfoAndCoordinatePanelToLocation(point, coordinate, false);
    // Only the hint part is hidden when tips are off; the position and the magnifier remain in the
    // panel.
    mInfoView->setHidden(!KLUserDefaults::boolForKey(kShowKeyBoardTipsKey));
    mInfoAndCoordinatePanel->show();
}

void KLRecordingPanel::moveInfoAndCoordinatePanelToLocation(const QPointF &point, const QPointF &coordinate, bool animation)
{
    mCoordinateAndInfoField->setText(positionText(coordinate));
    placeTopLeft(*mInfoAndCoordinatePanel, point, true, animation);
}

QRectF KLRecordingPanel::infoAndCoordiatePanelFrame() const
{
    if (mRecordingPanelMode == 2)
        return screenFrame(*mCoordinatePanel);
    QRectF frame = screenFrame(*mInfoAndCoordinatePanel);
    // isHidden() is true only if the hint itself was hidden, not because the panel around it is
    // off screen. The hint's height is then taken off the reported frame; the panel's own geometry
    // is not touched.
    if (mInfoView->isHidden()) {
        frame.setHeight(frame.height() - mInfoView->sizeHint().height());
        frame.setWidth(mInfoCoordinatePanelMagnifierView->width());
    }
    return frame;
}

bool KLRecordingPanel::isInfoAndCoordinatePanelVisible() const
{
    return mInfoAndCoordinatePanel->isVisible();
}

void KLRecordingPanel::removeInfoAndCoordinatePanel()
{
    mInfoAndCoordinatePanel->hide();
    mCoordinatePanel->hide();
}

// --- The coordinate panel -------------------------------------------------------------------

void KLRecordingPanel::putUpCoordinatePanel(const QPointF &point, const QSizeF &coordinate, bool animation)
{
    mRecordingPanelMode = 2;
    mCoordinateTextField->setText(sizeText(coordinate));
    placeTopLeft(*mCoordinatePanel, point, false, animation);
    mCoordinatePanel->show();
}

void KLRecordingPanel::moveCoordinatePanelToLocation(const QPointF &point, const QSizeF &coordinate, bool animation)
{
    mCoordinateTextField->setText(sizeText(coordinate));
    placeTopLeft(*mCoordinatePanel, point, true, animation);
}

bool KLRecordingPanel::isCoordinatePanelVisible() const
{
    return mCoordinatePanel->isVisible();
}

void KLRecordingPanel::removeCoordinatePanel()
{
    // Mode 0 makes magnifierView() and infoAndCoordiatePanelFrame() answer for the combined panel
    // again.
    mRecordingPanelMode = 0;
    mCoordinatePanel->hide();
}

// --- The magnifier --------------------------------------------------------------------------

void KLRecordingPanel::setShowsMagnifier(bool show, bool animated)
{
    // Both heights are worked out from constants, so a repeated request would change nothing and
    // is skipped.
    if (show == mDisplayMagnifier)
        return;
    mDisplayMagnifier = show;
    // When switching off, the magnifiers go before the panels shrink, as a visible one would hold
    // the layout's least size up. When switching on, they appear at the end of the resize.
    if (!show)
        showMagnifierView();
    const qreal fold = show ? 0 : KLMagnifierView::kHeight;
    resizeForMagnifier(*mInfoAndCoordinatePanel, kInfoAndCoordinateHeight - fold, true, *mInfoCoordinatePanelMagnifierView);
    resizeForMagnifier(*mCoordinatePanel, kCoordinateHeight - fold, animated, *mMagnifierView);
}

void KLRecordingPanel::resizeForMagnifier(QWidget &panel, qreal height, bool animate, KLMagnifierView &magnifier)
{
    // The panel's least size follows a magnifier just hidden.
    panel.layout()->activate();
    QRectF frame = headingFrame(panel);
    const qreal growth = height - frame.height();
    // Growing from 40 to 160 at y 500 moves the origin to 380, so the top stays at 540. For the
    // other values the lower edge stays and the panel grows upwards.
    if (mRecordingPanelCoordinate == 2 || mRecordingPanelCoordinate == 3)
        frame.moveTop(frame.y() - growth); // y up: the top edge stays
    frame.setHeight(height);
    // A magnifier shown appears once its panel has the room; switched off again meanwhile, it stays hidden.
    setScreenFrame(panel, frame, animate, [this, &magnifier] { magnifier.setVisible(mDisplayMagnifier); });
}

void KLRecordingPanel::showMagnifierView()
{
    mMagnifierView->setVisible(mDisplayMagnifier);
    mInfoCoordinatePanelMagnifierView->setVisible(mDisplayMagnifier);
}

KLMagnifierView *KLRecordingPanel::magnifierView() const
{
    return mRecordingPanelMode == 2 ? mMagnifierView : mInfoCoordinatePanelMagnifierView;
}
