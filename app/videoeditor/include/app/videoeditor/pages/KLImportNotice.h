#pragma once

#include <QString>

class QWidget;

// The note before media are imported into a movie: that the files are used
// where they lie. It shows, modal, with a "do not show again" box, until the
// user ticks that box; the box's state is kept under
// "ShowImportAlertMessege". Main thread.
class KLImportNotice
{
public:
    static inline const QString kShowImportAlertMessage = QStringLiteral("ShowImportAlertMessege");

    KLImportNotice() = delete;

    // Shows the note over the window unless the user asked not to see it again.
    static void showUnlessSuppressed(QWidget *window);
};
