/*
 * Covers its area with a translucent white sheet and a centred button whose click is passed on as
 * the view's own clicked signal, so users of the view need not know the button.
 */
#include "app/library/KLOverlayView.h"

#include "shared/ui/KLInterfaceImages.h"

#include "platform/foundation/Bundle.h"

#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

KLOverlayView::KLOverlayView(QWidget *parent) : QWidget(parent), mButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("KLOverlayView"));
    mButton->setObjectName(QStringLiteral("KLOverlayButton"));
    mButton->setAutoRaise(true);
    mButton->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("CreateNew_Overlay")));
    mButton->setIconSize(QSize(32, 32));
    setToolTip(platform::Bundle::mainBundle().localizedString(QStringLiteral("Create_Blank_Document"), {},
                                                              QStringLiteral("Library")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mButton, 0, Qt::AlignCenter);
    connect(mButton, &QToolButton::clicked, this, &KLOverlayView::clicked);
    // An explicitly hidden child does not appear along with its parent, so the overlay stays away
    // until it is shown by a call.
    hide();
}

void KLOverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // At 0.9 opacity a tenth of what lies beneath still shows through.
    painter.fillRect(rect(), QColor::fromRgbF(1, 1, 1, 0.9f));
}
