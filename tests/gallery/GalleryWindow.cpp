/*
 * Builds every section once, in list order, into a two-column grid on one page, and puts that page
 * in a scroll area. The page keeps its own full size, so page() can be drawn whole even when the
 * window shows only part of it.
 */
#include "GalleryWindow.h"

#include "GallerySection.h"

#include "platform/ui/Label.h"

#include <QApplication>
#include <QGridLayout>

GalleryWindow::GalleryWindow()
{
    setWindowTitle(QStringLiteral("Pixmosa gallery"));
    mPage = new QWidget;
    mPage->setAutoFillBackground(true);
    auto *layout = new QGridLayout(mPage);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(6);
    // Two columns of sections; the wide ones take a row of their own.
    int row = 0;
    int column = 0;
    for (const GallerySection &section : gallerySections()) {
        QWidget *content = section.make();
        const bool wide = std::max(content->minimumWidth(), content->minimumSizeHint().width()) > 600;
        // A wide section that comes after a left-hand one leaves the right cell empty and starts
        // on the next row.
        if (wide && column == 1) {
            ++row;
            column = 0;
        }
        auto *title = new platform::Label;
        QFont bold = QApplication::font();
        bold.setBold(true);
        title->setFont(bold);
        title->setStringValue(section.title);
        title->setMinimumHeight(20);
        // Each section row takes two grid rows: row 3 puts titles in grid row 6 and contents in 7.
        layout->addWidget(title, 2 * row, column, 1, wide ? 2 : 1);
        layout->addWidget(content, 2 * row + 1, column, 1, wide ? 2 : 1, Qt::AlignLeft | Qt::AlignTop);
        if (wide || column == 1) {
            ++row;
            column = 0;
        } else {
            column = 1;
        }
    }
    // This row lies below all the sections and takes any spare height, so they stay packed at the
    // top.
    layout->setRowStretch(2 * row + 2, 1);
    setWidget(mPage);
    setWidgetResizable(false);
    // The scroll area does not resize the page, so it is sized here from its finished layout.
    mPage->adjustSize();
    resize(1240, 900);
}
