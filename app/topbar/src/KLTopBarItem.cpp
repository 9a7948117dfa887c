#include "app/topbar/KLTopBarItem.h"

#include <QKeyEvent>
#include <QMenu>

KLTopBarItem::KLTopBarItem(QWidget *parent)
    : Control(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void KLTopBarItem::setImage(const platform::Image &image)
{
    mImage = image;
    setNeedsDisplay(true);
}

void KLTopBarItem::setAlternateImage(const platform::Image &image)
{
    mAlternateImage = image;
    setNeedsDisplay(true);
}

void KLTopBarItem::setMenu(QMenu *menu)
{
    if (mMenu)
        disconnect(mMenu, nullptr, this, nullptr);
    mMenu = menu;
    if (mMenu)
        connect(mMenu, &QMenu::aboutToHide, this, &KLTopBarItem::didCloseMenu);
}

platform::Image KLTopBarItem::shownImage() const
{
    return mIsMenuOpen && !mAlternateImage.isNull() ? mAlternateImage : mImage;
}

void KLTopBarItem::setEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    // A disabled item leaves the focus order and reads as disabled.
    QWidget::setEnabled(enabled);
    setNeedsDisplay(true);
}

qreal KLTopBarItem::shownAlpha() const
{
    if (!mEnabled)
        return kDisabledAlpha;
    return mIsMenuOpen && mAlternateImage.isNull() ? kOpenAlpha : 1.0;
}

void KLTopBarItem::didCloseMenu()
{
    mIsMenuOpen = false;
    setNeedsDisplay(true);
}

void KLTopBarItem::drawRect(const QRectF &)
{
    const platform::Image image = shownImage();
    if (image.isNull())
        return;
    const QSizeF size = image.size();
    const QRectF rect((bounds().width() - size.width()) / 2, (bounds().height() - size.height()) / 2, size.width(),
                      size.height());
    image.drawInRect(rect, shownAlpha());
}

void KLTopBarItem::mouseDown(const platform::Event &event)
{
    Control::mouseDown(event);
    openMenu();
}

void KLTopBarItem::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down) {
        Control::keyPressEvent(event);
        return;
    }
    event->accept();
    openMenu();
}

bool KLTopBarItem::openMenu()
{
    if (!mEnabled || mIsMenuOpen || !mMenu)
        return false;
    mIsMenuOpen = true;
    setNeedsDisplay(true);
    mMenu->popup(mapToGlobal(QPoint(0, height() + int(kMenuOffset))));
    return true;
}

QSize KLTopBarItem::sizeHint() const
{
    return mImage.isNull() ? QSize(32, 32) : mImage.size().toSize();
}
