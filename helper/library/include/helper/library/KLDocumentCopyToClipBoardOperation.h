#pragma once

#include "platform/foundation/Operation.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// A saved capture as its copy on the clipboard needs it: its document's
// name, its picture and the picture's scale.
struct KLCopiedCapture
{
    QString name;
    QImage image;
    int scaleFactor = 1;
};

// Puts captures on the clipboard as files: each document's image is written
// to the temporary folder as <name>.<extension> (halved for a capture of
// scale 2 when scaling down is asked), and the clipboard gets the list of
// the files that were written ("text/uri-list") and the last of them as
// "image/png". Its resolution says the size in points (pixels over the scale).
class KLDocumentCopyToClipBoardOperation : public platform::Operation
{
public:
    KLDocumentCopyToClipBoardOperation(QList<KLCopiedCapture> captures, QString fileExtension);

    bool imageScaleDownIsRequired = false;

    // The image scaled by 1 / factor both ways.
    static QImage scaleDown(const QImage &image, int factor);
    // The files the last run wrote.
    const QStringList &copiedFiles() const { return mCopiedFiles; }

protected:
    void main() override;

private:
    QList<KLCopiedCapture> mCapturesToBeCopied;
    QString mFileExtension;
    QStringList mCopiedFiles;
};
