#pragma once

#include "app/mainwindow/KLBaseInfoController.h"

// The panel for image documents and selections of images only; it also
// shows the source address of web page captures.
class KLImageInfoController : public KLBaseInfoController
{
public:
    explicit KLImageInfoController(platform::Clock &clock);
    QLineEdit *urlField() const { return mDocumentURL; }

protected:
    void addOwnRows(QFormLayout *form) override;
    void clearOwnRows() override;
    void fillOwnRows(const Document &document) override;
    QString draggedOutText() const override;
    void writeOwnFields() override;

private:
    QLineEdit *mDocumentURL = nullptr;
    QWidget *mURLLabel = nullptr;
    bool mURLIsUpdated = false;
};
