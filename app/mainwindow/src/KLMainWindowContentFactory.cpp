/*
 * Makes the parts shown in the main window, each through an optional maker function, with a
 * labelled placeholder when the maker is unset or returns null. The caller owns the part it gets,
 * and a placeholder takes its view with it when it goes. Makers are read at each call, so setting
 * one affects only parts made afterwards. Device capture has no placeholder and can come back
 * null.
 */
#include "app/mainwindow/KLMainWindowContentFactory.h"

#include "app/mainwindow/KLContentPlaceholder.h"

#include "KLContainerFill.h"

#include <QPointer>

namespace {

// A placeholder view the part owns: deleted with the part, whoever holds it.
class PlaceholderView
{
public:
    explicit PlaceholderView(const QString &name) : mView(new KLContentPlaceholder(name)) {}
    // A container that the view was put in may have deleted it already, as Qt parents delete their
    // children. The QPointer is then null and this does nothing; otherwise the view leaves its
    // container here.
    ~PlaceholderView() { delete mView.data(); }
    // A copy would share the view, and the first of the two to go would delete it under the other.
    PlaceholderView(const PlaceholderView &) = delete;
    PlaceholderView &operator=(const PlaceholderView &) = delete;
    QWidget *view() const { return mView; }

private:
    QPointer<KLContentPlaceholder> mView;
};

class PlaceholderTopBar : public KLTopBar
{
public:
    QWidget *topBarView() override { return mView.view(); }

private:
    PlaceholderView mView { QStringLiteral("Top bar") };
};

class PlaceholderSourceList : public KLSourceList
{
public:
    QWidget *contentView() override { return mView.view(); }

private:
    PlaceholderView mView { QStringLiteral("Collections") };
};

class PlaceholderBrowser : public KLThumbnailBrowser
{
public:
    QWidget *thumbnailView() override { return mView.view(); }

private:
    PlaceholderView mView { QStringLiteral("Library") };
};

class PlaceholderEditor : public KLMediaEditor
{
public:
    explicit PlaceholderEditor(const QString &name) : mView(name) {}
    // One view serves both as the container and as the view for key input.
    QWidget *editorContainerView() override { return mView.view(); }
    QWidget *keyView() override { return mView.view(); }
    void setDocument(const Document &document) override { mDocument = document; }

private:
    PlaceholderView mView;
    Document mDocument;
};

class PlaceholderPalette : public KLPalleteProtocol
{
public:
    explicit PlaceholderPalette(const QString &name) : mView(name) {}
    QWidget *getPalleteView() const override { return mView.view(); }
    // Places the view at once, whatever the number and the flags say, and calls the completion
    // before returning, so a caller that waits for it can go on.
    void addToContainerView(QWidget *container, int, bool, std::function<void()> completion, bool) override
    {
        fillContainer(getPalleteView(), container);
        if (completion)
            completion();
    }

private:
    PlaceholderView mView;
};

class PlaceholderWebCapture : public KLWebCaptureContent
{
public:
    // The two views go to different places: this one over the container, the top view into the top
    // bar's area. Each is owned and deleted separately.
    QWidget *contentView() override { return mContent.view(); }
    QWidget *topView() override { return mTop.view(); }

private:
    PlaceholderView mContent { QStringLiteral("Web capture") };
    PlaceholderView mTop { QStringLiteral("Web capture bar") };
};

// Part is named at each call, the other types are deduced. The fallback is a function rather than
// a finished part, so a placeholder is built only when it is needed; its pointer to the derived
// class converts to one to Part.
template<class Part, class Maker, class Fallback>
std::unique_ptr<Part> madeOr(const Maker &maker, Fallback fallback)
{
    if (maker)
        if (std::unique_ptr<Part> part = maker())
            return part;
    return fallback();
}

} // namespace

KLMainWindowContentFactory &KLMainWindowContentFactory::shared()
{
    // Built on the first call and kept until the program ends, so a maker set on it holds for the
    // whole process.
    static KLMainWindowContentFactory factory;
    return factory;
}

std::unique_ptr<KLTopBar> KLMainWindowContentFactory::topBar(KLMainWindowLayoutHandler *layoutHandler) const
{
    // Written out because this maker takes an argument, while madeOr calls its maker with none.
    // The palettes below do the same.
    if (makeTopBar)
        if (std::unique_ptr<KLTopBar> part = makeTopBar(layoutHandler))
            return part;
    return std::make_unique<PlaceholderTopBar>();
}

std::unique_ptr<KLSourceList> KLMainWindowContentFactory::sourceList() const
{
    return madeOr<KLSourceList>(makeSourceList, [] { return std::make_unique<PlaceholderSourceList>(); });
}

std::unique_ptr<KLThumbnailBrowser> KLMainWindowContentFactory::thumbnailBrowser() const
{
    return madeOr<KLThumbnailBrowser>(makeThumbnailBrowser, [] { return std::make_unique<PlaceholderBrowser>(); });
}

std::unique_ptr<KLMediaEditor> KLMainWindowContentFactory::imageEditor() const
{
    return madeOr<KLMediaEditor>(makeImageEditor,
                                 [] { return std::make_unique<PlaceholderEditor>(QStringLiteral("Image editor")); });
}

std::unique_ptr<KLMediaEditor> KLMainWindowContentFactory::videoEditor() const
{
    return madeOr<KLMediaEditor>(makeVideoEditor,
                                 [] { return std::make_unique<PlaceholderEditor>(QStringLiteral("Video editor")); });
}

std::unique_ptr<KLPalleteProtocol> KLMainWindowContentFactory::imagePalette(
    const Document &document, KLPalletteUIControllerDelegate *delegate) const
{
    if (makeImagePalette)
        if (std::unique_ptr<KLPalleteProtocol> palette = makeImagePalette(document, delegate))
            return palette;
    // The document and the delegate reach only the maker; the placeholder gets neither and reports
    // nothing back.
    return std::make_unique<PlaceholderPalette>(QStringLiteral("Tools"));
}

std::unique_ptr<KLPalleteProtocol> KLMainWindowContentFactory::videoPalette(
    const Document &document, KLPalletteUIControllerDelegate *delegate) const
{
    if (makeVideoPalette)
        if (std::unique_ptr<KLPalleteProtocol> palette = makeVideoPalette(document, delegate))
            return palette;
    return std::make_unique<PlaceholderPalette>(QStringLiteral("Video tools"));
}

std::unique_ptr<KLWebCaptureContent> KLMainWindowContentFactory::webCapture() const
{
    return madeOr<KLWebCaptureContent>(makeWebCapture, [] { return std::make_unique<PlaceholderWebCapture>(); });
}

std::unique_ptr<KLDeviceCaptureContent> KLMainWindowContentFactory::deviceCapture() const
{
    // Callers must test the result, as switchToDeviceLayout does before it starts a session.
    return makeDeviceCapture ? makeDeviceCapture() : nullptr;
}
