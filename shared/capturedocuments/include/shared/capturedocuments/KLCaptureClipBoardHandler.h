#pragma once

#include <QImage>

#include <memory>

class KLDocument;

// Copies a new capture to the clipboard (when the user asked for every
// capture to go there): the picture as PNG data, placed on the clipboard
// directly, so that no file in a shared folder is involved.
class KLCaptureClipBoardHandler
{
public:
    void setCaptureClipBoardForDocument(const std::shared_ptr<KLDocument> &document) { mDocument = document; }
    std::shared_ptr<KLDocument> captureClipBoardDocument() const { return mDocument.lock(); }
    // Main thread; nothing without a graphical application.
    void setUpCaptureClipBoard(const QImage &image);

private:
    std::weak_ptr<KLDocument> mDocument;
};
