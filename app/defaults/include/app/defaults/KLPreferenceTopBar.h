#pragma once

#include <QWidget>

class QAbstractButton;
class QHBoxLayout;

// The strip of pane buttons along the top of the preferences window. The
// chosen pane's button stands on a rounded plate in the content area's
// colour, so that it reads as a tab of the content below.
class KLPreferenceTopBar : public QWidget
{
    Q_OBJECT
public:
    explicit KLPreferenceTopBar(QWidget *parent = nullptr);

    // Adds a pane button showing the bundle's picture of the image name; its
    // tag is the pane's number. The title stands under the picture while the
    // "topbar" setting is "ShowText", the button shows the picture alone otherwise.
    QAbstractButton *addPaneButton(int tag, const QString &title, const QString &image);
    QAbstractButton *button(int tag) const;
    // Draws the selection plate behind the button of the tag.
    void setSelectedTag(int tag);
    int selectedTag() const { return mSelectedTag; }

Q_SIGNALS:
    void paneButtonClicked(int tag);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *mLayout;
    int mSelectedTag = 0;
};
