#pragma once

#include <QByteArray>

// Linked into a test program (pixmosa_test_own_display), starts an X server of
// the program's own while the program's globals are made, before the test
// main creates the application, and has Qt run on it (QT_QPA_PLATFORM=xcb):
// for tests of real windows. It stops when the program ends.

// The display of that server; empty when it did not start.
QByteArray ownDisplayName();
