#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Empty canvas: a sheet ("KLEmptyCanvas") asks for the name and size of a
// new blank image document, which the document engine then makes. The size
// proposed is the main screen's in device pixels; sizes are whole numbers
// from 1 to 300000. A missing name, or a missing or zero size, is told with
// an alert and makes nothing.
class KLEmptyCanvasAction
{
public:
    static constexpr int kMaximumDimension = 300000;

    static QSize defaultCanvasSize();
    // The engine's free name for "BlankCanvas_Name".
    static QString defaultDocumentName();

    // Shows the sheet on the window; the handler runs when it closes,
    // whichever way.
    void executeWithCompletionHandler(QWidget *window, std::function<void()> completion);
    // The create button: false, after the alert, for a missing name or size.
    static bool createBlankDocument(const QString &name, const QString &width, const QString &height);
};
