#include "app/ui/KLBox.h"

#include "shared/ui/KLFillDrawing.h"

#include <QStringList>

KLBox::KLBox(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

QColor KLBox::fillColor() const
{
    static const QStringList accountBoxes {
        QStringLiteral("ftpPreferenceBox"),
        QStringLiteral("sftpPreferenceBox"),
        QStringLiteral("youtubePreferenceBox"),
        QStringLiteral("tumblerPreferenceBox"),
        QStringLiteral("dropBox"),
        QStringLiteral("everNoteBox"),
        QStringLiteral("googleDriveBox"),
        QStringLiteral("accountConfig"),
    };
    int grey = 48;
    if (mIdentifier == QLatin1String("recordViewBox"))
        grey = 44;
    else if (accountBoxes.contains(mIdentifier))
        grey = 37;
    return QColor(grey, grey, grey);
}

void KLBox::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    KLFillDrawing::replaceRect(bounds(), fillColor());
}
