#pragma once

#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLSourceList.h"
#include "app/mainwindow/KLThumbnailBrowser.h"
#include "app/mainwindow/KLTopBar.h"

#include "shared/appservices/KLMainLayout.h"

#include <QWidget>

#include <memory>

class KLMediaEditor;

// Which layout the main window shows and the parts it shows it with, shared
// by the objects the window controller delegates to. A part is made on the
// way into a layout that shows it and released on the way out.
class KLMainWindowParts
{
public:
    // The image editor while it edits an image in the edit layout, whose
    // layers are flattened while the areas around it slide; none otherwise.
    KLMediaEditor *slidingEditor() const;
    // The slide is over: the editor draws its layers again, unless another
    // editor has taken its place meanwhile.
    void endEditorSlide(KLMediaEditor *editor) const;
    KLMediaEditor *editor() const { return editMode ? editMode->imageEditorViewController() : nullptr; }
    bool isEditingImage() const;
    void setToolbarEnabled(bool enabled) const;
    void validateToolbar() const;
    // The parts' images as the window gains or loses the keyboard.
    void setWindowActive(bool active) const;

    qint32 layout = KLMainLayout::kNoLayout;
    // The layout a capture layout returns to; none outside them.
    qint32 cachedLayout = KLMainLayout::kNoLayout;
    // From the start of a switch to the edit layout until the tray has shrunk.
    bool switching = false;

    std::unique_ptr<KLTopBar> topBar;
    std::unique_ptr<KLSourceList> sourceList;
    std::unique_ptr<KLThumbnailBrowser> browser;
    std::unique_ptr<KLWebCaptureContent> webCapture;
    std::unique_ptr<KLDeviceCaptureContent> deviceCapture;
    std::unique_ptr<KLEditModeController> editMode;
};
