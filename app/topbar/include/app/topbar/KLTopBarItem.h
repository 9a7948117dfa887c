#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

#include <QPointer>

class QMenu;

// A top-bar control that opens its menu on a plain click, at its left edge
// 8 points below it, and shows its pressed picture while the menu is open
// (or, without one, its picture at half opacity). Tab reaches it, and Space,
// Return or Down open its menu too; a screen reader sees a menu button
// named by its title. The record, web-capture, publish and send-to items of
// the top bar. Main thread only.
class KLTopBarItem : public platform::Control
{
    Q_OBJECT
public:
    static constexpr qreal kMenuOffset = 8.0;
    static constexpr qreal kOpenAlpha = 0.5;
    static constexpr qreal kDisabledAlpha = 0.5;

    explicit KLTopBarItem(QWidget *parent = nullptr);

    platform::Image image() const { return mImage; }
    // Shown unless the menu is open.
    void setImage(const platform::Image &image);
    platform::Image alternateImage() const { return mAlternateImage; }
    // Shown while the menu is open.
    void setAlternateImage(const platform::Image &image);
    // Whether a click opens the menu; a disabled item shows its picture at
    // half opacity, as a disabled button does.
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    bool isMenuOpen() const { return mIsMenuOpen; }
    QMenu *menu() const { return mMenu; }
    // The menu, not owned; didCloseMenu() runs when it closes.
    void setMenu(QMenu *menu);

    // The picture and opacity shown now.
    platform::Image shownImage() const;
    qreal shownAlpha() const;

    void didCloseMenu();

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    QSize sizeHint() const override;

    QAccessible::Role accessibilityRole() const override { return QAccessible::ButtonMenu; }
    bool accessibilityPerformPress() override { return openMenu(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // false when the item is disabled, has no menu or has it open already.
    bool openMenu();

    platform::Image mImage;
    platform::Image mAlternateImage;
    QPointer<QMenu> mMenu;
    bool mEnabled = true;
    bool mIsMenuOpen = false;
};
