#include "shared/svg/CSVGPaintServer.h"

CSVGPaintServer::~CSVGPaintServer() = default;

void CSVGPaintServer::paint(platform::GraphicsContext &) {}

std::shared_ptr<CSVGPaintServer> CSVGPaintServer::copy()
{
    return std::make_shared<CSVGPaintServer>();
}
