#pragma once

#include "platform/ui/Responder.h"

#include <QObject>
#include <QStringList>

class QMenu;

// The send-to, share and save-to-location items of a context menu of the
// library's thumbnails, for the documents selected when the menu was made.
// Their commands go to the send-to commands of the program
// (KLSendToService); the send-to list's last item opens the export
// preferences. A child of its menu, so it lives as long as the menu.
class KLBrowserShareMenus : public QObject, public platform::Responder
{
public:
    KLBrowserShareMenus(QMenu &menu, const QStringList &documentKeys);

    // Adds the Send To submenu (the programs of the send-to list of the
    // documents' media) when `sendTo`, the Share submenu (mail), and the
    // item that saves into the send-to folder when `saveToLocation`.
    void addItems(bool sendTo, bool saveToLocation);
    // The save-to-location item's title: the folder's name in it.
    static QString saveToLocationTitle();

private:
    QMenu &mMenu;
    QStringList mDocumentKeys;
};
