/*
 * Replaces the main window and the zoom target for tests of the top bar. A test sets the public
 * fields to choose what the queries answer, lets the top bar act, and then reads the calls lists
 * to see what was asked for and in which order. Recording a command does not change the fields, so
 * a test moves the state on by itself.
 */
#pragma once

#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLZoomResponder.h"

#include "shared/appservices/KLMainLayout.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

namespace topbartest {

// The two flags are answers and nothing more: zoomIn() is recorded even while zoomInEnabled is
// false, so a command sent to a disabled zoom shows up in calls.
class Zoom : public KLZoomResponder
{
public:
    QStringList calls;
    bool zoomInEnabled = true;
    bool zoomOutEnabled = true;

    void zoomIn() override { calls.append(QStringLiteral("zoomIn")); }
    void zoomOut() override { calls.append(QStringLiteral("zoomOut")); }
    void actualSize() override { calls.append(QStringLiteral("actualSize")); }
    bool isZoomInEnabled() const override { return zoomInEnabled; }
    bool isZoomOutEnabled() const override { return zoomOutEnabled; }
};

// The main window as the top bar sees it, recording what it is told.
class LayoutHandler : public KLMainWindowLayoutHandler
{
public:
    // The defaults describe the library with no document, no selection and neither edit layout
    // available.
    qint32 layout = KLMainLayout::kOrganizerLayout;
    qint32 mediaType = -1;
    bool selection = false;
    QStringList sendToKeys;
    bool cropping = false;
    bool infoShown = false;
    bool editEnabled = false;
    bool videoEditEnabled = false;
    // Not owned: the test keeps the object alive while the handler may be asked for it. Null means
    // there is no zoom responder.
    Zoom *zoom = nullptr;
    QStringList calls;
    // Lives as long as the handler, and so does the pointer mainWindow() returns. Being a widget,
    // it needs a QApplication before a handler is constructed.
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();

    qint32 activeLayout() const override { return layout; }
    void willSwitchLayout() override { calls.append(QStringLiteral("willSwitchLayout")); }
    // Keeps only the target layout. The completion is dropped without being run and the layout
    // field stays as it was.
    void changeLayout(qint32 to, const QVariantMap &, std::function<void()>) override
    {
        calls.append(QStringLiteral("changeLayout %1").arg(to));
    }
    void activateEditLayout() override { calls.append(QStringLiteral("activateEditLayout")); }
    bool shouldEnableEditLayout() const override { return editEnabled; }
    bool shouldEnableVideoEditLayout() const override { return videoEditEnabled; }
    qint32 activeDocumentMediaType() const override { return mediaType; }
    bool hasSelectedDocuments() const override { return selection; }
    QStringList sendToDocuments() const override { return sendToKeys; }
    bool isInCropMode() const override { return cropping; }
    KLZoomResponder *zoomFirstResponder() const override { return zoom; }
    bool isInfoShown() const override { return infoShown; }
    // The bool is formatted as a number, so the entry reads "showInfo 1" or "showInfo 0". The
    // infoShown field is not updated.
    void showInfo(bool show) override { calls.append(QStringLiteral("showInfo %1").arg(show)); }
    void didHideToolbarTitleAnimated(bool animated) override { calls.append(QStringLiteral("hideTitles %1").arg(animated)); }
    void didShowToolbarTitleAnimated(bool animated) override { calls.append(QStringLiteral("showTitles %1").arg(animated)); }
    QWidget *mainWindow() const override { return window.get(); }

    // What the top bar does not ask.
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }
    platform::Responder *firstResponder() override { return nullptr; }
    platform::Responder *responderForAction(quint64) override { return nullptr; }
    platform::Responder *responderForDocumentContentEditAction(quint64) override { return nullptr; }
    platform::Responder *responderForDocumentPropertyUpdateAction(quint64) override { return nullptr; }
    KLMediaEditor *imageEditorViewController() override { return nullptr; }
    void setKeyViewResopnder() override {}
    void showEditMode() override {}
    void showOnlyWorkbench() override {}
    void showHideCaptureTray() override {}
    void showOnlyBrowser() override {}
    void togglePalletteViewDisplay() override {}
};

} // namespace topbartest
