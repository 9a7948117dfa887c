#pragma once

class QWidget;

// The window the trash's alerts belong to: the application's main window.
QWidget *trashMainWindow();
