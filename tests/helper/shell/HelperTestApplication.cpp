#include "shared/ui/KLApplication.h"

#include "testsupport/BeforeApplication.h"

namespace {

// The helper's delegate is given the application object of both programs.
const bool gHelperApplication = testsupport::applicationMadeBy(
    [](int &argc, char **argv) { return std::make_unique<KLApplication>(argc, argv); });

} // namespace
