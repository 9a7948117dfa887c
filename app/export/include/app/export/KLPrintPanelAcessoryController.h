#pragma once

#include <QWidget>

class QButtonGroup;
struct KLPrintInfo;

// The print dialog's page of options ("PrintPanel"): two choices, tag 1
// scales the canvas to fit the paper, tag 0 paginates it at its natural
// size; the choice goes into the print information it represents.
class KLPrintPanelAcessoryController : public QWidget
{
    Q_OBJECT

public:
    explicit KLPrintPanelAcessoryController(QWidget *parent = nullptr);

    // Stores the information and chooses the fitted canvas.
    void setRepresentedObject(KLPrintInfo *info);
    KLPrintInfo *representedObject() const { return mInfo; }
    // The choice of the radio button with the tag.
    void scaleTypeAction(int tag);
    int selectedTag() const;
    // Whether the canvas is paginated at its natural size across and down.
    bool horizontalPagination() const;
    void setHorizontalPagination(bool natural);
    bool verticalPagination() const;
    void setverticalPagination(bool natural);
    // The summary of the choice: its name and its description.
    QPair<QString, QString> localizedSummaryItem() const;

private:
    QButtonGroup *mScaleTypeMatrix = nullptr;
    KLPrintInfo *mInfo = nullptr;
};
