/*
 * Holds pages stacked over its full bounds and passes left and right arrow keys to a controller as
 * back and forward navigation. The pages are children only while they are in here.
 */
#include "shared/ui/KLPageContainerView.h"

#include "shared/ui/QFPageTransition.h"

namespace {
constexpr int kLeftArrowKeyCode = 123;
constexpr int kRightArrowKeyCode = 124;
} // namespace

KLPageContainerView::KLPageContainerView(QWidget *parent) : View(parent)
{
}

KLPageContainerView::~KLPageContainerView()
{
    // A widget deletes its remaining children, so pages still parented here are detached first and
    // survive the container.
    for (const QPointer<platform::View> &page : std::as_const(mPages)) {
        if (page && page->parentWidget() == this)
            page->setParent(nullptr);
    }
}

void KLPageContainerView::addPage(platform::View *page)
{
    // Adding a page twice lists it once.
    if (!mPages.contains(page))
        mPages.append(page);
    addSubview(page);
    page->setFrame(bounds());
    page->show();
}

void KLPageContainerView::removePage(platform::View *page)
{
    mPages.removeAll(page);
    if (page->parentWidget() == this)
        page->setParent(nullptr);
}

void KLPageContainerView::keyDown(const platform::Event &event)
{
    if (!mController)
        return;
    if (event.keyCode() == kLeftArrowKeyCode)
        mController->navigateBackWard();
    else if (event.keyCode() == kRightArrowKeyCode)
        mController->navigateForward();
}
