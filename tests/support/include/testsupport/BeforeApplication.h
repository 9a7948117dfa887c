#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace testsupport {

// Has the test main run setup after it has kept the process off the user's
// desktop and before it makes the application: where a test program that
// needs a display or screens of its own sets them up. Meant for the
// initialiser of a namespace-scope constant; answers true.
bool beforeApplication(std::function<void()> setup);

// Has the test main make the program's own application class instead of a
// plain QApplication, for code that asks for it; same use as above.
using ApplicationMaker = std::function<std::unique_ptr<QApplication>(int &argc, char **argv)>;
bool applicationMadeBy(ApplicationMaker maker);

} // namespace testsupport
