/*
 * Free functions the canvas commands share: finding the active image document, the crop state and
 * a parent window, announcing a size change and looking up texts. They keep no state and ask the
 * shared services anew on each call, so an answer holds only for that moment.
 */
#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/ui/KLApplication.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>

std::shared_ptr<KLImageDocument> activeImageDocument()
{
    const std::shared_ptr<KLDocument> active = KLEngine::sharedEngine().activeDocument();
    // The media type has to match as well as the class, so a KLImageDocument of another media type
    // gives null here.
    if (!active || active->documentMediaType() != 0)
        return nullptr;
    return std::dynamic_pointer_cast<KLImageDocument>(active);
}

bool isMainWindowCropping()
{
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    // Without a layout service the window counts as not cropping.
    return layout && layout->isInCropMode();
}

QWidget *applicationWindow()
{
    const KLApplication *application = KLApplication::sharedApplication();
    QWidget *window = application ? application->mainWindow() : nullptr;
    // Can still be null when the application has no active window either.
    return window ? window : QApplication::activeWindow();
}

void postCanvasSizeChange(const void *sender)
{
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateSizeNotification, sender,
                                                       { { kKLDocumentUpdateSizeMethodKey, 0u } });
}

QString imageEditorString(const QString &key)
{
    // Looked up in the ImageEditor table, so a key that exists only in the default table belongs
    // with defaultTableString.
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("ImageEditor"));
}

QString defaultTableString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}
