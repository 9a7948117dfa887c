#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// One page of the gallery: a title and what builds its widget.
struct GalleryPage
{
    QString title;
    std::function<QWidget *()> build;
};
