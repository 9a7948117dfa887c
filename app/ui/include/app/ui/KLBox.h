#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A box in a grey chosen by its identifier: 44/255 for "recordViewBox", 37/255
// for the account boxes of the sharing preferences, 48/255 for any other.
class KLBox : public platform::View
{
    Q_OBJECT
public:
    explicit KLBox(const QRectF &frame = {}, QWidget *parent = nullptr);

    QString identifier() const { return mIdentifier; }
    void setIdentifier(const QString &identifier) { mIdentifier = identifier; }
    QColor fillColor() const;

    void drawRect(const QRectF &dirtyRect) override;

private:
    QString mIdentifier;
};
