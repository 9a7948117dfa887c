#pragma once

#include <QString>

#include <memory>

class KLImageDocument;
class QWidget;

// The active document of the engine when it is an image document.
std::shared_ptr<KLImageDocument> activeImageDocument();
// Whether the main window is in its crop mode.
bool isMainWindowCropping();
// The window the sheets of the document commands begin on: the
// application's main window, else the active window.
QWidget *applicationWindow();
// Tells the editor that the canvas changed size, keeping its zoom.
void postCanvasSizeChange(const void *sender);
// The text of the key in the image editor's own string table.
QString imageEditorString(const QString &key);
// The text of the key in the main bundle's default string table.
QString defaultTableString(const QString &key);
