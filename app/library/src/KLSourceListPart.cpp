#include "app/library/KLSourceListPart.h"

#include "app/library/KLLibraryViewController.h"

KLSourceListPart::KLSourceListPart(KLOrganizerHandler &organizer)
    : mController(std::make_unique<KLLibraryViewController>(organizer))
{
}

KLSourceListPart::~KLSourceListPart() = default;

QWidget *KLSourceListPart::contentView()
{
    return mController->view();
}

void KLSourceListPart::didLoadLibrary()
{
    mController->didLoadLibrary();
}
