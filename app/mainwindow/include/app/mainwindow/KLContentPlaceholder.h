#pragma once

#include <QWidget>

// A plain stand-in for a part of the main window that the program does not
// have yet: the part's name, centred, on the window's colour.
class KLContentPlaceholder : public QWidget
{
public:
    explicit KLContentPlaceholder(const QString &partName, QWidget *parent = nullptr);

    const QString &partName() const { return mPartName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mPartName;
};
