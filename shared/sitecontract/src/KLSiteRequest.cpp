/*
 * Keeps the request's defaulted destructor out of line, in this one translation unit.
 */
#include "shared/sitecontract/KLSiteRequest.h"

KLSiteRequest::~KLSiteRequest() = default;
