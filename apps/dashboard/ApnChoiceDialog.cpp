// SPDX-License-Identifier: BSD-3-Clause
#include "ApnChoiceDialog.h"

#include <modemservices/ApnChooser.h>

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dashboard {

// Shows a list of names and hands the row of the chosen one to the chooser. ask() fills the list,
// selects the first row and opens the dialog without blocking, so the answer arrives later through
// accept() or reject(). The chooser learns a row number and no name, so the list must keep the
// order given to ask(). The chooser is held by reference and must live as long as the dialog can
// be answered.
ApnChoiceDialog::ApnChoiceDialog(mm::ApnChooser& chooser, QWidget* pParent)
    : QDialog(pParent)
    , m_chooser(chooser)
    , m_pMessage(new QLabel)
    , m_pList(new QListWidget)
{
    setObjectName(QStringLiteral("apnChoiceDialog"));
    setWindowModality(Qt::WindowModal);
    m_pMessage->setObjectName(QStringLiteral("apnChoiceMessage"));
    m_pMessage->setWordWrap(true);
    // The provider's name becomes part of this text; characters such as < in it are shown as they
    // are, not read as markup.
    m_pMessage->setTextFormat(Qt::PlainText);
    m_pList->setObjectName(QStringLiteral("apnChoices"));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pMessage);
    pLayout->addWidget(m_pList);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::accepted, this, &ApnChoiceDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &ApnChoiceDialog::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &ApnChoiceDialog::accept);
    // Row -1 means that no item is current. accept() tests the row again, since not every way into
    // it passes through this button.
    connect(m_pList, &QListWidget::currentRowChanged, this, [pButtons](int nRow) {
        pButtons->button(QDialogButtonBox::Ok)->setEnabled(nRow >= 0);
    });
    retranslate();
}

void ApnChoiceDialog::ask(const QString& strProvider, const QStringList& listNames)
{
    m_strProvider = strProvider;
    m_pList->clear();
    // Names from a file: plain text in the list's items.
    m_pList->addItems(listNames);
    // With an empty list there is no row 0: the current row stays -1 and accept() does nothing.
    m_pList->setCurrentRow(0);
    retranslate();
    open();
}

QStringList ApnChoiceDialog::names() const
{
    QStringList list;
    for (int i = 0; i < m_pList->count(); ++i) {
        list.append(m_pList->item(i)->text());
    }
    return list;
}

void ApnChoiceDialog::accept()
{
    const int nRow = m_pList->currentRow();
    if (nRow < 0) {
        return;
    }
    // The dialog closes before the chooser hears the answer, so whatever the chooser does next,
    // even another ask(), meets a closed dialog.
    QDialog::accept();
    m_chooser.choose(nRow);
}

void ApnChoiceDialog::reject()
{
    QDialog::reject();
    m_chooser.cancelChoice();
}

void ApnChoiceDialog::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDialog::changeEvent(pEvent);
}

void ApnChoiceDialog::retranslate()
{
    setWindowTitle(tr("Access point"));
    // The provider's name is kept in a member so that the sentence can be rebuilt after a language
    // change.
    m_pMessage->setText(tr("%1 has several access points to the internet. Which one is for "
                           "your SIM? The dashboard remembers the choice.")
                            .arg(m_strProvider));
}

} // namespace dashboard
