/*
 * Gives the destructor its one definition, outside the header.
 */
#include "shared/annotations/KLAnnotationCapabilities.h"

KLAnnotationCapabilities::~KLAnnotationCapabilities() = default;
