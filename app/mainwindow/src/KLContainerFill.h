#pragma once

class QWidget;

// Puts the view into the container, filling it (the container's layout
// keeps it so as the container changes size), and shows it.
void fillContainer(QWidget *view, QWidget *container);
// Takes the view out of its container (it stays alive, hidden).
void removeFromContainer(QWidget *view);
