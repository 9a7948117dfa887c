#pragma once

#include <QRect>

#include <functional>
#include <memory>

class KLDocument;
class KLPalletteTutorialHandler;
class QWidget;

// The side palette of an editor as the edit-mode container uses it; the
// image editor's and the video editor's palettes answer it. The view and its
// placing are required; the rest defaults to what a palette without that
// feature does.
class KLPalleteProtocol
{
public:
    virtual ~KLPalleteProtocol() = default;

    // Places the palette in the container (mode 1 and the tool position on
    // the left decide the side it slides in from, in 0.5 s when animated).
    virtual void addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                                    bool toolPositionLeft)
        = 0;
    virtual void willChangeDocument() {}
    virtual void didChangeDocument(const std::shared_ptr<KLDocument> &document) { static_cast<void>(document); }
    virtual bool isSelectToolActive() const { return false; }
    // Shows the panel of the current selection again (after undo and redo).
    virtual void updateProperties() {}
    virtual bool isEffectDirty() const { return false; }
    virtual void setEnabledImage() {}
    virtual void setDisabledImage() {}
    virtual void setControlState(bool) {}
    virtual QWidget *getPalleteView() const = 0;
    virtual bool isCropMode() const { return false; }
    // The palette's frame in its window; empty while it is not placed.
    virtual QRect layoutFrame() const { return {}; }
    // 0 the tools page, 1 the effects page.
    virtual int activePalletteType() const { return 0; }
    // The movie palette shows the document's media again.
    virtual void refreshMediaView() {}
    // What the tutorial asks of the palette; none when it has no tutorial.
    KLPalletteTutorialHandler *tutorialHandler() const { return mTutorialHandler; }

protected:
    void setTutorialHandler(KLPalletteTutorialHandler *handler) { mTutorialHandler = handler; }

private:
    KLPalletteTutorialHandler *mTutorialHandler = nullptr;
};
