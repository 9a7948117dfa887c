#pragma once

#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLMediaEditor.h"
#include "app/mainwindow/KLSourceList.h"
#include "app/mainwindow/KLThumbnailBrowser.h"
#include "app/mainwindow/KLTopBar.h"

#include "app/inspectors/KLPalleteProtocol.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"

#include <functional>

class KLMainWindowLayoutHandler;
#include <memory>

// Where the main window's layouts get their content: the top bar, the
// library's source list and thumbnail browser, the editors and palettes of
// the edit layout and the capture layouts' content. The program sets the
// makers of the parts it has at start (its process class); every maker left
// unset gives a plain placeholder that names its part.
struct KLMainWindowContentFactory
{
    using Document = std::shared_ptr<KLDocument>;

    // The top bar answers to the main window that asks for it.
    std::function<std::unique_ptr<KLTopBar>(KLMainWindowLayoutHandler *)> makeTopBar;
    std::function<std::unique_ptr<KLSourceList>()> makeSourceList;
    std::function<std::unique_ptr<KLThumbnailBrowser>()> makeThumbnailBrowser;
    std::function<std::unique_ptr<KLMediaEditor>()> makeImageEditor;
    std::function<std::unique_ptr<KLMediaEditor>()> makeVideoEditor;
    std::function<std::unique_ptr<KLPalleteProtocol>(const Document &, KLPalletteUIControllerDelegate *)>
        makeImagePalette;
    std::function<std::unique_ptr<KLPalleteProtocol>(const Document &, KLPalletteUIControllerDelegate *)>
        makeVideoPalette;
    std::function<std::unique_ptr<KLWebCaptureContent>()> makeWebCapture;
    std::function<std::unique_ptr<KLDeviceCaptureContent>()> makeDeviceCapture;

    // The makers of this process.
    static KLMainWindowContentFactory &shared();

    // Each call a new part, from its maker or a placeholder; a program
    // without device capture has no device capture part.
    std::unique_ptr<KLTopBar> topBar(KLMainWindowLayoutHandler *layoutHandler) const;
    std::unique_ptr<KLSourceList> sourceList() const;
    std::unique_ptr<KLThumbnailBrowser> thumbnailBrowser() const;
    std::unique_ptr<KLMediaEditor> imageEditor() const;
    std::unique_ptr<KLMediaEditor> videoEditor() const;
    std::unique_ptr<KLPalleteProtocol> imagePalette(const Document &document,
                                                    KLPalletteUIControllerDelegate *delegate) const;
    std::unique_ptr<KLPalleteProtocol> videoPalette(const Document &document,
                                                    KLPalletteUIControllerDelegate *delegate) const;
    std::unique_ptr<KLWebCaptureContent> webCapture() const;
    std::unique_ptr<KLDeviceCaptureContent> deviceCapture() const;
};
