#include "helper/selection/KLCaptureCommandPanel.h"

#include "KLSelectionStrings.h"

#include "shared/ui/KLInterfaceImages.h"

#include "platform/ui/ScreenSpace.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// The buttons' pictures are artwork: sharp on a display of any scale.
QToolButton *panelButton(QWidget &panel, const QString &image, const QString &tip)
{
    auto *button = new QToolButton(&panel);
    button->setIcon(KLInterfaceImages::iconNamed(image));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    return button;
}

} // namespace

KLCaptureCommandPanel::KLCaptureCommandPanel(KLCapturePlacement::CommandPanelType type)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus), mType(type), mCaptureButton(panelButton(*this, QStringLiteral("CaptureArea_capture"), localizedSelectionString(QStringLiteral("CAPTURE_SELECTED_AREA")))), mTimedCaptureButton(panelButton(*this, QStringLiteral("CaptureArea_timed"), localizedSelectionString(QStringLiteral("TIMED_CAPTURE"))))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(mCaptureButton);
    layout->addWidget(mTimedCaptureButton);
    connect(mCaptureButton, &QToolButton::clicked, this, [this] {
        if (mCaptureAction)
            mCaptureAction();
    });
    connect(mTimedCaptureButton, &QToolButton::clicked, this, [this] {
        mTimedCaptureButton->setEnabled(false);
        if (mTimedCaptureAction)
            mTimedCaptureAction();
    });
    adjustSize();
}

void KLCaptureCommandPanel::showOnArea(const QRectF &area, const QRectF &desktop, int areaCount)
{
    mCaptureButton->setToolTip(localizedSelectionString(areaCount < 2 ? QStringLiteral("CAPTURE_SELECTED_AREA")
                                                                      : QStringLiteral("CAPTURE_SELECTED_AREAS")));
    const QPointF origin = KLCapturePlacement::commandPanelOrigin(mType, area, desktop, QSizeF(size()));
    // Its bottom-left corner in screen coordinates; Qt places the top-left.
    const QRectF frame = platform::ScreenSpace::rectToQt(QRectF(origin, QSizeF(size())));
    move(frame.topLeft().toPoint());
    show();
    raise();
}
