#pragma once

#include <functional>

namespace testsupport {

// Has the test main run setup after it has kept the process off the user's
// desktop and before it makes the application: where a test program that
// needs a display or screens of its own sets them up. Meant for the
// initialiser of a namespace-scope constant; answers true.
bool beforeApplication(std::function<void()> setup);

} // namespace testsupport
