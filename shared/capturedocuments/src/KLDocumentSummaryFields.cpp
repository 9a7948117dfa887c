/*
 * Defines the destructor of KLDocumentSummaryFields out of line.
 */
#include "shared/capturedocuments/KLDocumentSummaryFields.h"

KLDocumentSummaryFields::~KLDocumentSummaryFields() = default;
