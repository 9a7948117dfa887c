#include "shared/appservices/KLLibraryChooser.h"

#include "shared/appservices/KLAppServices.h"

std::shared_ptr<KLLibraryChooser> KLLibraryChooser::registered()
{
    return KLAppServices::appServices().serviceForKey<KLLibraryChooser>(kLibraryChooserService);
}
