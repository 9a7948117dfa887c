/*
 * Hands the message to std::runtime_error, so what() returns it as UTF-8.
 */
#include "shared/svg/SVGError.h"

SVGError::SVGError(const QString &message) : std::runtime_error(message.toStdString()) {}
