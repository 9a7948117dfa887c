/*
 * Lays out one button per pane in the middle of the bar and paints a plate behind the selected
 * one. A button's object name is built from its tag, and this is how the painting code finds it
 * again. A click only emits paneButtonClicked; the plate does not move until setSelectedTag is
 * called.
 */
#include "app/defaults/KLPreferenceTopBar.h"

#include "KLPreferenceControls.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

KLPreferenceTopBar::KLPreferenceTopBar(QWidget *parent)
    : QWidget(parent), mLayout(new QHBoxLayout(this))
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, KLValue::preferenceTopBarViewBackgroundColor());
    setPalette(colours);
    mLayout->setContentsMargins(12, 6, 12, 0);
    mLayout->setSpacing(8);
    // The two stretches keep the buttons centred. addPaneButton inserts before the last one: the
    // first button goes to index 1 of 2 items, the next to index 2 of 3.
    mLayout->addStretch(1);
    mLayout->addStretch(1);
}

QAbstractButton *KLPreferenceTopBar::addPaneButton(int tag, const QString &title, const QString &image)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("pane%1").arg(tag));
    button->setText(title);
    button->setIcon(preferenceIcon(image));
    button->setIconSize(QSize(32, 32));
    // Read when the button is made, so a later change of this setting does not reach existing
    // buttons.
    const bool showText = KLUserDefaults::stringForKey(QStringLiteral("topbar")) == QLatin1String("ShowText");
    button->setToolButtonStyle(showText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    // Tab reaches the panes' buttons; the focused one wears the highlight as its ring.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 12px; border: none; padding: 4px 8px; }"
                                         "QToolButton:focus { border: 2px solid palette(highlight); border-radius: 5px; }")
                              .arg(KLValue::preferenceTextColor().name()));
    button->setProperty("tag", tag);
    mLayout->insertWidget(mLayout->count() - 1, button);
    connect(button, &QToolButton::clicked, this, [this, tag] { Q_EMIT paneButtonClicked(tag); });
    return button;
}

QAbstractButton *KLPreferenceTopBar::button(int tag) const
{
    return findChild<QAbstractButton *>(QStringLiteral("pane%1").arg(tag));
}

void KLPreferenceTopBar::setSelectedTag(int tag)
{
    mSelectedTag = tag;
    update();
}

void KLPreferenceTopBar::paintEvent(QPaintEvent *)
{
    // With no button for the selected tag, only the bar's background is seen.
    const QAbstractButton *selected = button(mSelectedTag);
    if (!selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect frame = selected->geometry();
    QPainterPath plate;
    // The plate is 4 wider on each side and runs 6 past the bar's bottom edge. As the corner
    // radius is 5, the lower round corners are cut off and the plate meets the edge squarely.
    plate.addRoundedRect(QRectF(frame.x() - 4, frame.y(), frame.width() + 8, height() - frame.y() + 6), 5, 5);
    painter.fillPath(plate, KLValue::preferenceContentViewBackgroundColor());
}
