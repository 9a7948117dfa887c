#pragma once

#include <QByteArray>

// The X server this program's application runs on.
QByteArray ownDisplayName();
