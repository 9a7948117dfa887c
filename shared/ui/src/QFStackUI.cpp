/*
 * Builds the widgets of the stack window and hands them out through a struct of pointers. A
 * content view that paints one colour fills the window, and a frameless scroll area lies over it
 * with a plain view to scroll.
 */
#include "shared/ui/QFStackUI.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/QFStackFanGeometry.h"
#include "shared/ui/StackWindow.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Room for the seven slots of a fan and for a list of them.
constexpr int kWindowWidth = 90;
// List slots are 40 apart, so seven of them span 280.
constexpr int kWindowHeight = 290;
} // namespace

void QFStackContentView::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setNeedsDisplay(true);
}

void QFStackContentView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setFillColor(mBackgroundColor);
    context->fillRect(bounds());
}

// The window is created without a parent, so the caller has to see to its deletion.
StackWindow *buildQFStackUI(QFStackUIOutlets &outlets)
{
    auto *window = new StackWindow;
    window->resize(kWindowWidth, kWindowHeight);
    outlets.window = window;

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    outlets.windowContentView = new QFStackContentView;
    layout->addWidget(outlets.windowContentView);

    auto *contentLayout = new QVBoxLayout(outlets.windowContentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    outlets.windowScrollView = new QScrollArea;
    outlets.windowScrollView->setFrameShape(QFrame::NoFrame);
    outlets.windowScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outlets.windowScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area and its viewport each have a background of their own; both are turned off so
    // that the content view's colour shows through.
    outlets.windowScrollView->setAutoFillBackground(false);
    outlets.windowScrollView->viewport()->setAutoFillBackground(false);
    contentLayout->addWidget(outlets.windowScrollView);

    outlets.annotationsview = new platform::View;
    outlets.annotationsview->resize(kWindowWidth, kWindowHeight);
    // The scroll area takes ownership of the view and, as it does not resize its widget by
    // default, keeps the size set above.
    outlets.windowScrollView->setWidget(outlets.annotationsview);

    // Has no parent and is in no layout; it belongs to the receiver of the outlets until it is
    // added to a view.
    outlets.moreButton = new platform::Button;
    outlets.moreButton->setBordered(false);
    outlets.moreButton->setImage(KLInterfaceImages::imageNamed(QStringLiteral("StackMore")));
    outlets.moreButton->resize(int(QFStackFanGeometry::kButtonSize), int(QFStackFanGeometry::kButtonSize));
    return window;
}
