#pragma once

#include "GalleryPage.h"

#include <QList>
#include <QListWidget>
#include <QStackedWidget>
#include <QWidget>

// The gallery's window: the list of pages at the left, the chosen page at
// the right. Pages are built when first shown; none shows until asked for.
class GalleryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GalleryWindow(QList<GalleryPage> pages, QWidget *parent = nullptr);

    // Shows the page of that title; false when there is none.
    bool showPage(const QString &title);
    QStringList pageTitles() const;

private:
    void showIndex(int index);

    QList<GalleryPage> mPages;
    QListWidget *mList;
    QStackedWidget *mStack;
    QList<QWidget *> mBuilt;
};
