#pragma once

#include <QObject>

class QMessageBox;

// Alerts show the texts they are given as they are. A file, document or page
// name, a title or a server's message that came from outside may hold markup,
// and a message box's labels would draw it as rich text (a heading, a
// picture from the disk: a convincing prompt that is none of ours). apply()
// makes every label of a message box plain text. An object of this class
// does that for each message box of the program before it shows, so that
// alerts made anywhere keep to the rule; KLProgramSetup keeps one for every
// program.
class KLPlainTextAlerts : public QObject
{
public:
    // Watches the application's message boxes while it lives.
    KLPlainTextAlerts();
    ~KLPlainTextAlerts() override;

    static void apply(QMessageBox &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
