#pragma once

#include <functional>
#include <memory>

class KLDocument;
class QWidget;

// What a palette tells the edit-mode container that holds it.
class KLPalletteUIControllerDelegate
{
public:
    virtual ~KLPalletteUIControllerDelegate() = default;
    // The palette shows another page.
    virtual void didChangePalletteSelection(int page) = 0;
    virtual void didChangePalletteToolSelection() = 0;
    virtual void didChangePalletteEffectSelection() = 0;
};

// A palette of the edit layout (the image palette, the video palette) as the
// edit-mode container places and feeds it. The view is required; the rest
// defaults to what a palette without that feature does.
class KLPalleteProtocol
{
public:
    using Document = std::shared_ptr<KLDocument>;

    virtual ~KLPalleteProtocol() = default;

    virtual QWidget *getPalleteView() = 0;
    // Puts the view into the tool side bar (mode 1 slides it in from the
    // window's edge), then runs the completion (default: placed at once).
    virtual void addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                                    bool toolPositionLeft);
    virtual void willChangeDocument() {}
    virtual void didChangeDocument(const Document &document) { static_cast<void>(document); }
    virtual void updateProperties() {}
    // 0 the tools page, 1 the effects page.
    virtual int activePalletteType() const { return 0; }
    virtual bool isEffectDirty() const { return false; }
    virtual bool isCropMode() const { return false; }
    virtual void refreshMediaView() {}
    virtual void setDisabledImage() {}
    virtual void setEnabledImage() {}
};
