/*
 * A paint server that paints nothing: fill is empty, brush gives null and copy returns another
 * plain one.
 */
#include "shared/svg/CSVGPaintServer.h"

CSVGPaintServer::~CSVGPaintServer() = default;

void CSVGPaintServer::fill(platform::GraphicsContext &, const platform::BezierPath &) {}

const QBrush *CSVGPaintServer::brush()
{
    return nullptr;
}

std::shared_ptr<CSVGPaintServer> CSVGPaintServer::copy()
{
    return std::make_shared<CSVGPaintServer>();
}
