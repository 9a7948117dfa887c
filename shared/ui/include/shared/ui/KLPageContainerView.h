#pragma once

#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

class QFPageTransition;

// The view that a paged view shows its pages and buttons in. The left and
// right arrow keys step back and forward; other keys do nothing. Pages are
// only lent to it: a page still on show when the container goes is taken
// out, not destroyed with it.
class KLPageContainerView : public platform::View
{
    Q_OBJECT
public:
    explicit KLPageContainerView(QWidget *parent = nullptr);
    ~KLPageContainerView() override;

    QFPageTransition *controller() const { return mController; }
    void setController(QFPageTransition *controller) { mController = controller; }

    // Shows a page framed to the container's bounds, above what is there.
    void addPage(platform::View *page);
    // Takes a page out again.
    void removePage(platform::View *page);

    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const platform::Event &event) override;

private:
    QFPageTransition *mController = nullptr;
    QList<QPointer<platform::View>> mPages;
};
