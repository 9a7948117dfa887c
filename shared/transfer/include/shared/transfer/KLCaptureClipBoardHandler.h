#pragma once

#include "shared/capturedocuments/KLCaptureClipBoard.h"

#include "platform/foundation/Error.h"

#include <QString>

#include <memory>

class KLExportRequest;

// Puts a new capture on both pasteboards when the user asked for every
// capture to go there: the captured picture is exported as
// "<document name>.png" into a private folder of the clipboard's own, and
// only when that file is whole does the clipboard get it, as a file (for
// file managers and the library) and as PNG (for image programs), and the
// program's pasteboard its path ("KelvanoImageAnnotationType", which the
// image editor pastes as a picture). A failed export is logged and the
// clipboard keeps what it held. Main thread.
class KLCaptureClipBoardHandler : public KLCaptureClipBoard
{
public:
    void setCaptureClipBoardForDocument(const std::shared_ptr<KLDocument> &document) override { mDocumentToPaste = document; }
    void clearCaptureClipBoardList() { mDocumentToPaste.reset(); }
    void setUpCaptureClipBoard(const QImage &image) override;

    std::shared_ptr<KLExportRequest> exportRequest() const { return mExportRequest; }
    QString filePath() const { return mFilePath; }

    // Exports the picture as the document's file at the path (PNG) and,
    // once it is written, fills the pasteboards; the export's error otherwise.
    platform::Error exportDocument(const std::shared_ptr<KLDocument> &document, const QString &path, const QImage &image);

private:
    std::shared_ptr<KLDocument> mDocumentToPaste;
    std::shared_ptr<KLExportRequest> mExportRequest;
    QString mFilePath;
};
