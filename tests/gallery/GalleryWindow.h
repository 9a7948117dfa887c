#pragma once

#include <QScrollArea>
#include <QWidget>

// The gallery: every control, window and alert of the interface foundation
// on one page, section by section (gallerySections()), in a window that
// scrolls. A test tool, not part of the programs.
class GalleryWindow : public QScrollArea
{
    Q_OBJECT
public:
    GalleryWindow();

    // The whole page, however much of it the window shows.
    QWidget *page() const { return mPage; }

private:
    QWidget *mPage = nullptr;
};
