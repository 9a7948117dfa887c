#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// What a screen reader finds under the widget, read through Qt's
// accessibility interfaces in the test's own process.
//
// The controls a user works with that it could not tell apart: every
// showing object of a control's role (buttons, check and radio boxes, menu
// buttons, fields, sliders, spin and combo boxes, tabs) or that takes the
// focus, without a role of its own (none, or a client, which the desktop calls a
// filler) or without a
// name. "class 'objectName' (role)" of each, empty when all are told.
QStringList untoldControls(QWidget &root);

// The showing objects under the widget that take the focus, as
// "role: name", in the order of the tree.
QStringList focusableControls(QWidget &root);

} // namespace testsupport
