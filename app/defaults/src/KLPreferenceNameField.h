#pragma once

#include <QLineEdit>

// The name field of a site's pane: the preferences' grey field with the text
// set 3 points in from the left and 2 down, and, while it is empty, its
// placeholder drawn smaller than the text (the system font at 11 points) in
// the panes' placeholder colour.
class KLPreferenceNameField : public QLineEdit
{
public:
    explicit KLPreferenceNameField(const QString &identifier, QWidget *parent = nullptr);

    // Shown while the field is empty, whether or not it has the focus.
    void setPlaceholder(const QString &placeholder);
    const QString &placeholder() const { return mPlaceholder; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mPlaceholder;
};
