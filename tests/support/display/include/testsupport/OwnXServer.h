#pragma once

#include <QByteArray>

// Linked into a test program (pixmosa_test_own_display), starts an X server of
// the program's own before the test main creates the application
// (testsupport::beforeApplication()), and has Qt run on it
// (QT_QPA_PLATFORM=xcb): for tests of real windows. Its screen is 1280×1024
// unless PIXMOSA_TEST_SCREEN says otherwise ("3840x2160"). It stops when the
// program ends.

// The display of that server; empty when it did not start.
QByteArray ownDisplayName();
