#include "shared/accounts/KLAppPublishDelegate.h"

KLAppPublishDelegate::~KLAppPublishDelegate() = default;

void KLAppPublishDelegate::didErrorOccuredWhileUpload(const QVariantList &, KLAccount &)
{
}
