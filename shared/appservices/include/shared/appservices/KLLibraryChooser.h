#pragma once

#include "shared/appservices/KLService.h"

#include <QString>
#include <memory>

inline const QString kLibraryChooserService = QStringLiteral("LibraryChooserService");

// The main menu's library commands, registered under "LibraryChooserService"
// by the program that has them, for code that cannot link them.
class KLLibraryChooser : public KLService
{
public:
    // An open panel on the main window for a library of the product's earlier
    // name, which is migrated and then becomes the library.
    virtual void chooseLibrary() = 0;
    // A save panel on the main window for a new, empty library.
    virtual void createLibrary() = 0;

    // The registered chooser; null in programs without one.
    static std::shared_ptr<KLLibraryChooser> registered();
};
