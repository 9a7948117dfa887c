/*
 * Gives each report an empty body, so that a delegate overrides only the ones it takes and a stray
 * call does nothing.
 */
#include "QFRequest/QFRequestDelegate.h"

#include "QFRequest/QFRequestProtocol.h"

// Defined here although the class is otherwise abstract: destroying any request runs this
// destructor, so the library has to supply a body.
QFRequestProtocol::~QFRequestProtocol() = default;

QFRequestDelegate::~QFRequestDelegate() = default;

void QFRequestDelegate::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &,
                                           const std::shared_ptr<QFRequestProtocol> &)
{
}

void QFRequestDelegate::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &,
                                         const std::shared_ptr<QFRequestProtocol> &)
{
}

void QFRequestDelegate::didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &)
{
}

void QFRequestDelegate::didCompleteProgress(double, const std::shared_ptr<QFRequestProtocol> &)
{
}

void QFRequestDelegate::didCompleteRequestProgress(double)
{
}

void QFBatchRequestDelegate::didPerformRequest(const std::shared_ptr<QFRequestProtocol> &,
                                               const std::shared_ptr<QFRequestCallback> &)
{
}
