#pragma once

#include <QList>

class QWidget;

// The editor's zoom, as the top bar's zoom buttons reach it.
class KLZoomResponder
{
public:
    virtual ~KLZoomResponder() = default;

    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void actualSize() = 0;
    virtual bool isZoomInEnabled() const = 0;
    virtual bool isZoomOutEnabled() const = 0;
};

// What the top bar asks of the main window controller, which implements it:
// the layouts and their switch, what the editor and the library show, the
// zoom and the information panel, and the window itself, whose responder
// chain takes the bar's bring-forward and send-backward ("frontLayer:",
// "backLayer:") to the editor.
class KLMainWindowLayoutHandler
{
public:
    virtual ~KLMainWindowLayoutHandler() = default;

    // The layout shown (KLMainLayout::Layout), 0 before there is one.
    virtual qint32 activeLayout() const = 0;
    // Before a switch: the information panel keeps its state.
    virtual void willSwitchLayout() = 0;
    virtual void changeLayout(qint32 layout) = 0;
    // The edit layout for the library's selection, and whether it can open
    // now for an image or for a movie.
    virtual void activateEditLayout() = 0;
    virtual bool shouldEnableEditLayout() const = 0;
    virtual bool shouldEnableVideoEditLayout() const = 0;

    // The media type of the document being edited (0 image, 1 movie), -1 without one.
    virtual qint32 activeDocumentMediaType() const = 0;
    virtual bool hasSelectedDocuments() const = 0;
    // The media types of the documents the bar's send-to is for: the
    // library's selection in the organizer layout, the document edited in the
    // edit layout, none in the others.
    virtual QList<qint32> sendToMediaTypes() const = 0;
    virtual bool isInCropMode() const = 0;
    // The editor while it edits an image; nullptr otherwise.
    virtual KLZoomResponder *zoomFirstResponder() const = 0;

    virtual bool isInfoShown() const = 0;
    virtual void showInfo(bool show) = 0;
    // The titles under the bar's controls were hidden or shown: the bar's area
    // takes its new height (32 points without titles, 46 with them).
    virtual void didHideToolbarTitleAnimated(bool animated) = 0;
    virtual void didShowToolbarTitleAnimated(bool animated) = 0;

    virtual QWidget *mainWindow() const = 0;
};
