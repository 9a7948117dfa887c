#pragma once

#include <QImage>

#include <memory>

class KLDocument;

// Where the engine hands a new capture when the user wants every capture on
// the clipboard ("CopyCaptureToClipBoard" 1): the program installs it
// (shared/transfer's KLCaptureClipBoardHandler); without one nothing is copied.
class KLCaptureClipBoard
{
public:
    virtual ~KLCaptureClipBoard() = default;

    // The capture's document (its name names the file).
    virtual void setCaptureClipBoardForDocument(const std::shared_ptr<KLDocument> &document) = 0;
    // Puts the captured picture on the clipboard. Main thread.
    virtual void setUpCaptureClipBoard(const QImage &image) = 0;
};
