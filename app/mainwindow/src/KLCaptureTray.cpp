/*
 * Slides the edit layout's bottom browser in and out by animating one layout constant, and keeps
 * the divider line, the button and the browser in step with the new state. A toggle starts the
 * slide, then flips mHidden and only then updates the button, because the button's image and texts
 * are read from that flag. Closing hides the browser straight away, while an animated opening
 * brings it back after a delay.
 */
#include "KLCaptureTray.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowMetrics.h"

#include "KLMainWindowParts.h"
#include "KLMainWindowStrings.h"

#include "shared/ui/KLInterfaceImages.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr double kBrowserPlaceholderBottomMargin = 26;
constexpr double kCaptureTrayHideButtonSpacingWhenHidden = 5;
constexpr int kBrowserRevealDelay = 300;

} // namespace

KLCaptureTray::KLCaptureTray(KLMainWindowAreas &areas, KLMainWindowParts &parts) : mAreas(areas), mParts(parts) {}

void KLCaptureTray::toggle(bool animated)
{
    using Areas = KLMainWindowAreas;
    const bool opening = mHidden;
    // An open tray rests at 0; a collapsed one is shifted by all but 31 units of its height. A
    // height of 131, for example, gives -(131 - 26 - 5) = -100.
    const double trayHeight = mAreas.constant(Areas::ThumbnailHeight).value_or(KLMainWindowMetrics::kCaptureTrayHeight);
    const double target
        = opening ? 0 : -(trayHeight - kBrowserPlaceholderBottomMargin - kCaptureTrayHideButtonSpacingWhenHidden);
    KLMediaEditor *editor = mParts.slidingEditor();
    if (animated && editor)
        editor->editorViewLayerOptimizationshouldEnable(true);
    mAreas.animateConstant(Areas::ThumbnailBottom, target, animated ? KLMainWindowMetrics::kSideBarSlideDuration : 0,
                           [this, editor] { mParts.endEditorSlide(editor); });
    mAreas.horizontalLine()->setVisible(!opening);
    mHidden = !opening;
    updateButton();
    if (!mParts.browser)
        return;
    if (!opening) {
        mParts.browser->showBrowser(false, true);
        return;
    }
    // The checks are made when the lambda runs, not when it is scheduled: by then the tray may
    // have been collapsed again or the browser taken away.
    auto reveal = [this] {
        if (!mParts.browser || mHidden)
            return;
        mParts.browser->refresh();
        mParts.browser->showBrowser(true, true);
    };
    if (animated)
        mAreas.after(kBrowserRevealDelay, reveal);
    else
        reveal();
}

void KLCaptureTray::collapse(bool animated)
{
    // Marked open first so that toggle takes its closing branch; a tray already collapsed would
    // otherwise reopen.
    mHidden = false;
    toggle(animated);
}

void KLCaptureTray::updateButton()
{
    QToolButton *button = mAreas.captureTrayCollapseButton();
    const QString image = mHidden ? QStringLiteral("Capture_Tray_Open") : QStringLiteral("Capture_Tray_Close");
    button->setIcon(QIcon(QPixmap::fromImage(KLInterfaceImages::imageNamed(image).bitmap(2.0))));
    button->setToolTip(localizedMainWindowString(mHidden ? QStringLiteral("Capture_Tray_Show")
                                                         : QStringLiteral("Capture_Tray_Hide")));
    button->setAccessibleName(button->toolTip());
}

void KLCaptureTray::setButtonVisible(bool visible)
{
    mAreas.captureTrayCollapseButton()->setVisible(visible);
}

QRectF KLCaptureTray::buttonFrame() const
{
    const QToolButton *button = mAreas.captureTrayCollapseButton();
    if (!button || !button->isVisible())
        return {};
    return QRectF(button->mapTo(button->window(), QPoint(0, 0)), button->size());
}
