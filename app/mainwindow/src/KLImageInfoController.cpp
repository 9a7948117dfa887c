/*
 * Supplies the URL row of the info form and the way its text is written back to documents. Typing
 * sets a flag and finishing the edit calls saveInfo; writeOwnFields hands that flag to writeField
 * along with a getter and a setter for the URL.
 */
#include "app/mainwindow/KLImageInfoController.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

KLImageInfoController::KLImageInfoController(platform::Clock &clock) : KLBaseInfoController(clock)
{
    // Called from this constructor, where virtual calls already reach this class's overrides; in
    // the base constructor they would not.
    buildView();
}

void KLImageInfoController::addOwnRows(QFormLayout *form)
{
    mDocumentURL = new QLineEdit;
    mDocumentURL->setPlaceholderText(localized(QStringLiteral("URL")));
    auto *label = new QLabel(localized(QStringLiteral("URL")));
    mURLLabel = label;
    form->addRow(label, mDocumentURL);
    // textEdited fires for the user's typing but not for setText, so fillOwnRows does not mark the
    // URL as changed.
    QObject::connect(mDocumentURL, &QLineEdit::textEdited, mDocumentURL, [this] { mURLIsUpdated = true; });
    QObject::connect(mDocumentURL, &QLineEdit::editingFinished, mDocumentURL, [this] { saveInfo(); });
}

void KLImageInfoController::clearOwnRows()
{
    mDocumentURL->clear();
    // Reset after the clear, so nothing the clear emits can leave the flag set.
    mURLIsUpdated = false;
    // The row shows only for web page captures.
    mDocumentURL->hide();
    mURLLabel->hide();
}

void KLImageInfoController::fillOwnRows(const Document &document)
{
    const KLDocumentInfo &info = document->documentInfo();
    mDocumentURL->setText(info.documentURL());
    const bool webPage = info.documentType() == kWebPageCapture;
    mDocumentURL->setVisible(webPage);
    mURLLabel->setVisible(webPage);
    mDocumentURL->setReadOnly(isTrashSelected());
}

QString KLImageInfoController::draggedOutText() const
{
    return localized(QStringLiteral("Dragged Out"));
}

void KLImageInfoController::writeOwnFields()
{
    writeField(
        mURLIsUpdated, localized(QStringLiteral("URL")), mDocumentURL,
        [](const Document &document) { return document->documentInfo().documentURL(); },
        [this](const Document &document) {
            return document->documentInfo().updateDocumentURL(mDocumentURL->text(), document->documentKey());
        });
}
