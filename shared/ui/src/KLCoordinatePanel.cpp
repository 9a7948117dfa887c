#include "shared/ui/KLCoordinatePanel.h"

#include "platform/ui/Screen.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/WindowGeometry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {

// The panel's window: black at 65 % under its text field.
class PanelWindow : public QWidget
{
public:
    PanelWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.65));
        painter.drawRoundedRect(rect(), 4, 4);
    }
};

} // namespace

KLCoordinatePanel::KLCoordinatePanel()
    : mCoordinatePanel(new PanelWindow), mCoordinateField(new QLabel(mCoordinatePanel))
{
    mCoordinateField->setAlignment(Qt::AlignCenter);
    QPalette palette = mCoordinateField->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    mCoordinateField->setPalette(palette);
    QFont font = mCoordinateField->font();
    font.setPointSizeF(11);
    mCoordinateField->setFont(font);
    auto *layout = new QHBoxLayout(mCoordinatePanel);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->addWidget(mCoordinateField);
    mCoordinatePanel->resize(120, 24);
}

KLCoordinatePanel::~KLCoordinatePanel()
{
    delete mCoordinatePanel;
}

void KLCoordinatePanel::displayCoordinatePanelAtPoint(const QPointF &origin, const QSizeF &coordinate)
{
    if (!mCoordinatePanel)
        return;
    mCoordinateField->setText(QStringLiteral("W:%1 H:%2").arg(coordinate.width(), 0, 'f', 0).arg(coordinate.height(), 0, 'f', 0));
    mCoordinatePanel->adjustSize();
    // The origin is the bottom-left corner; Qt places the top-left one.
    const QSizeF size = mCoordinatePanel->size();
    mCoordinatePanel->move(platform::ScreenSpace::pointToQt({ origin.x(), origin.y() + size.height() }).toPoint());
    mCoordinatePanel->show();
    mCoordinatePanel->raise();
}

void KLCoordinatePanel::closeCoordinatePanel()
{
    if (mCoordinatePanel)
        mCoordinatePanel->hide();
}

QRectF KLCoordinatePanel::frame() const
{
    if (!mCoordinatePanel)
        return QRectF();
    return platform::ScreenSpace::rectFromQt(QRectF(mCoordinatePanel->pos(), mCoordinatePanel->size()));
}

QRectF KLCoordinatePanel::displayRectForScreenPoint(const QPointF &point) const
{
    const std::optional<platform::Screen> screen = platform::Screen::screenAtPoint(point);
    return (screen ? *screen : platform::Screen::mainScreen()).frame();
}
