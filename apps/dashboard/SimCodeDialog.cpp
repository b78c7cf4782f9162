// SPDX-License-Identifier: BSD-3-Clause
#include "SimCodeDialog.h"

#include <ModemManager.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace dashboard {

// Asks for a SIM or network code and passes it to mm::SimUnlock, or tells that the SIM is blocked.
// ask() and showBlocked() store the request and m_bBlocked, and retranslate() derives the message,
// labels, visible fields and buttons from those two, which lets it serve a language change as
// well. updateButtons() enables OK only for codes of the right form, and accept() relies on that
// state. The answer leaves as enterPin(), enterPuk() or cancel(); closing the blocked notice calls
// none of them.
QString lockName(unsigned int nLock)
{
    switch (nLock) {
    case MM_MODEM_LOCK_SIM_PIN2:
        return QCoreApplication::translate("dashboard::SimCodeDialog", "PIN2");
    case MM_MODEM_LOCK_SIM_PUK:
        return QCoreApplication::translate("dashboard::SimCodeDialog", "PUK");
    case MM_MODEM_LOCK_SIM_PUK2:
        return QCoreApplication::translate("dashboard::SimCodeDialog", "PUK2");
    // A locked modem that names no lock takes the PIN too.
    case MM_MODEM_LOCK_UNKNOWN:
    case MM_MODEM_LOCK_NONE:
    case MM_MODEM_LOCK_SIM_PIN:
    case MM_MODEM_LOCK_PH_SIM_PIN:
        return QCoreApplication::translate("dashboard::SimCodeDialog", "PIN");
    // The remaining locks are told apart only by whether they want an unblocking code; the window
    // does not name the kind of lock.
    default:
        return mm::SimUnlock::isPukLock(nLock)
                   ? QCoreApplication::translate("dashboard::SimCodeDialog",
                                                 "network unblocking code")
                   : QCoreApplication::translate("dashboard::SimCodeDialog", "network code");
    }
}

SimCodeDialog::SimCodeDialog(mm::SimUnlock& unlock, QWidget* pParent)
    : QDialog(pParent)
    , m_unlock(unlock)
    , m_pMessage(new QLabel)
    , m_pCodeLabel(new QLabel)
    , m_pNewPinLabel(new QLabel)
    , m_pNewPinAgainLabel(new QLabel)
    , m_pCode(new QLineEdit)
    , m_pNewPin(new QLineEdit)
    , m_pNewPinAgain(new QLineEdit)
    , m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setObjectName(QStringLiteral("simCodeDialog"));
    setWindowModality(Qt::WindowModal);
    m_pMessage->setObjectName(QStringLiteral("simCodeMessage"));
    m_pMessage->setWordWrap(true);
    m_pMessage->setTextFormat(Qt::PlainText);
    m_pCode->setObjectName(QStringLiteral("simCode"));
    m_pNewPin->setObjectName(QStringLiteral("simNewPin"));
    m_pNewPinAgain->setObjectName(QStringLiteral("simNewPinAgain"));
    // Lets empty and short entries through, or nobody could type the first digit. Whether a code
    // is complete is decided in updateButtons().
    const QRegularExpression reDigits(QStringLiteral("[0-9]{0,8}"));
    for (QLineEdit* pEdit : {m_pCode, m_pNewPin, m_pNewPinAgain}) {
        pEdit->setEchoMode(QLineEdit::Password);
        pEdit->setValidator(new QRegularExpressionValidator(reDigits, pEdit));
        pEdit->setMaxLength(8);
        pEdit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData |
                                   Qt::ImhNoPredictiveText);
        connect(pEdit, &QLineEdit::textChanged, this, &SimCodeDialog::updateButtons);
    }
    // The labels, fields and button box were made without a parent; adding them to the dialog's
    // layout makes the dialog their owner.
    auto* pForm = new QFormLayout;
    pForm->addRow(m_pCodeLabel, m_pCode);
    pForm->addRow(m_pNewPinLabel, m_pNewPin);
    pForm->addRow(m_pNewPinAgainLabel, m_pNewPinAgain);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pMessage);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &SimCodeDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &SimCodeDialog::reject);
    retranslate();
}

void SimCodeDialog::ask(const mm::UnlockRequest& request)
{
    // The state is set before clearCodes(), because emptying a filled field emits textChanged and
    // updateButtons() then reads m_request and m_bBlocked.
    m_request = request;
    m_bBlocked = false;
    clearCodes();
    retranslate();
    m_pCode->setFocus();
    // Returns at once; the answer comes later through accept() or reject().
    open();
}

void SimCodeDialog::showBlocked(unsigned int nLock)
{
    // A fresh request, so that the reason and the tries of an earlier ask() do not linger.
    m_request = mm::UnlockRequest();
    m_request.nLock = nLock;
    m_request.nRetries = 0;
    m_bBlocked = true;
    clearCodes();
    retranslate();
    open();
}

QString SimCodeDialog::message() const
{
    return m_pMessage->text();
}

void SimCodeDialog::accept()
{
    // Has to come before the test below: the blocked window has only a Close button, and
    // button(Ok) would be null.
    if (m_bBlocked) {
        QDialog::accept();
        return;
    }
    // accept() is a slot and can be reached without a click on OK, so the button's state serves as
    // the check of the codes here too.
    if (!m_pButtons->button(QDialogButtonBox::Ok)->isEnabled()) {
        return;
    }
    // Out of the fields before the call: nothing of the code stays in the window.
    const QString strCode = m_pCode->text();
    const QString strNewPin = m_pNewPin->text();
    clearCodes();
    // Closed before the unlock call: if that call leads straight to another ask(), the dialog
    // opens anew and is not shut by this accept().
    QDialog::accept();
    if (m_request.wantsPuk()) {
        m_unlock.enterPuk(strCode, strNewPin);
    } else {
        m_unlock.enterPin(strCode);
    }
}

void SimCodeDialog::reject()
{
    // Cancel, the Escape key and the window's close button all end here, so the codes are wiped on
    // each of these ways out. cancel() follows only when a code was asked for; the blocked notice
    // has no request to give up.
    clearCodes();
    QDialog::reject();
    if (!m_bBlocked) {
        m_unlock.cancel();
    }
}

void SimCodeDialog::clearCodes()
{
    // setText, not clear(): clear() keeps the removed text in the undo history.
    for (QLineEdit* pEdit : {m_pCode, m_pNewPin, m_pNewPinAgain}) {
        pEdit->setText(QString());
    }
}

void SimCodeDialog::updateButtons()
{
    // For a PIN the first field alone decides, since the other two are hidden. For a PUK the new
    // PIN must also be valid and typed twice alike: "1234" and "1235" keep OK disabled.
    bool bValid = mm::SimUnlock::isPin(m_pCode->text());
    if (m_request.wantsPuk()) {
        bValid = mm::SimUnlock::isPuk(m_pCode->text()) && mm::SimUnlock::isPin(m_pNewPin->text()) &&
                 m_pNewPin->text() == m_pNewPinAgain->text();
    }
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(m_bBlocked || bValid);
}

void SimCodeDialog::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        // Digits already typed stay, as retranslate() does not touch the text of the fields.
        retranslate();
    }
    QDialog::changeEvent(pEvent);
}

void SimCodeDialog::retranslate()
{
    setWindowTitle(tr("SIM code"));
    const QString strName = lockName(m_request.nLock);
    const bool bPuk = m_request.wantsPuk();
    QStringList listLines;
    if (m_bBlocked) {
        listLines << tr("The SIM is blocked: it takes no code any more. Your operator can give "
                        "you a new SIM.");
    } else {
        // The message is built line by line. A wrong PIN with two tries left gives "Wrong PIN.",
        // "Enter the PIN of the SIM." and "2 tries left."
        switch (m_request.reason) {
        case mm::UnlockRequest::Reason::First:
            break;
        case mm::UnlockRequest::Reason::WrongCode:
            listLines << tr("Wrong %1.").arg(strName);
            break;
        case mm::UnlockRequest::Reason::NowPuk:
            listLines << tr("The PIN was wrong too often: the SIM now wants its PUK.");
            break;
        }
        listLines << (bPuk ? tr("Enter the %1 and a new PIN for the SIM.").arg(strName)
                           : tr("Enter the %1 of the SIM.").arg(strName));
        // The last try gets a warning of what follows instead of a count; with 0 tries there is no
        // line about them.
        if (m_request.nRetries == 1) {
            listLines << (bPuk ? tr("This is the last try: a wrong %1 blocks the SIM for good.")
                                     .arg(strName)
                               : tr("This is the last try: after a wrong %1 the SIM wants its "
                                    "PUK.")
                                     .arg(strName));
        } else if (m_request.nRetries > 1) {
            listLines << tr("%n tries left.", nullptr, m_request.nRetries);
        }
    }
    m_pMessage->setText(listLines.join(QLatin1Char('\n')));
    m_pCodeLabel->setText(tr("%1:").arg(strName));
    m_pNewPinLabel->setText(tr("New PIN:"));
    m_pNewPinAgainLabel->setText(tr("New PIN again:"));
    // The blocked notice shows no field at all, and the new PIN is asked for only together with a
    // PUK.
    m_pCode->setVisible(!m_bBlocked);
    m_pCodeLabel->setVisible(!m_bBlocked);
    for (QWidget* pWidget :
         {static_cast<QWidget*>(m_pNewPin), static_cast<QWidget*>(m_pNewPinAgain),
          static_cast<QWidget*>(m_pNewPinLabel), static_cast<QWidget*>(m_pNewPinAgainLabel)}) {
        pWidget->setVisible(!m_bBlocked && bPuk);
    }
    // This replaces the button objects, so no pointer to one may be kept across the call. Close
    // has the reject role and arrives through rejected.
    m_pButtons->setStandardButtons(m_bBlocked ? QDialogButtonBox::Close
                                              : QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The new OK button starts enabled and must be matched to the fields again. In the blocked
    // state there is no OK button to set.
    if (!m_bBlocked) {
        updateButtons();
    }
}

} // namespace dashboard
