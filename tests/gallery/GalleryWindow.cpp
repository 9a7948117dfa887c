#include "GalleryWindow.h"

#include <QHBoxLayout>
#include <QScrollArea>

GalleryWindow::GalleryWindow(QList<GalleryPage> pages, QWidget *parent)
    : QWidget(parent), mPages(std::move(pages)), mList(new QListWidget), mStack(new QStackedWidget)
{
    setWindowTitle(QStringLiteral("Pixmosa controls"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mList->setFixedWidth(170);
    layout->addWidget(mList);
    layout->addWidget(mStack, 1);
    for (const GalleryPage &page : std::as_const(mPages)) {
        mList->addItem(page.title);
        mBuilt.append(nullptr);
    }
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) { showIndex(row); });
}

QStringList GalleryWindow::pageTitles() const
{
    QStringList titles;
    for (const GalleryPage &page : mPages)
        titles.append(page.title);
    return titles;
}

bool GalleryWindow::showPage(const QString &title)
{
    const qsizetype index = pageTitles().indexOf(title);
    if (index < 0)
        return false;
    mList->setCurrentRow(int(index));
    return true;
}

void GalleryWindow::showIndex(int index)
{
    if (index < 0 || index >= mPages.size())
        return;
    if (!mBuilt.at(index)) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(mPages.at(index).build());
        mBuilt[index] = scroll;
        mStack->addWidget(scroll);
    }
    mStack->setCurrentWidget(mBuilt.at(index));
}
