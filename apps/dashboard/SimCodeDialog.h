// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's question for the SIM's code: the PIN, or the PUK with a new PIN
// twice, masked, digits only; what went wrong before and the tries left; or, for a
// blocked SIM, only that. The code goes to the unlock and leaves the fields at once.
#pragma once

#include <modemservices/SimUnlock.h>

#include <QDialog>

class QDialogButtonBox;
class QEvent;
class QLabel;
class QLineEdit;

namespace dashboard {

class SimCodeDialog : public QDialog
{
    Q_OBJECT
public:
    SimCodeDialog(mm::SimUnlock& unlock, QWidget* pParent = nullptr);

    // Shows the question for the request, or that the SIM is blocked.
    void ask(const mm::UnlockRequest& request);
    void showBlocked(unsigned int nLock);
    QString message() const;

    void accept() override;
    void reject() override;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void retranslate();
    void updateButtons();
    void clearCodes();

    mm::SimUnlock& m_unlock;
    mm::UnlockRequest m_request;
    bool m_bBlocked = false;
    QLabel* m_pMessage;
    QLabel* m_pCodeLabel;
    QLabel* m_pNewPinLabel;
    QLabel* m_pNewPinAgainLabel;
    QLineEdit* m_pCode;
    QLineEdit* m_pNewPin;
    QLineEdit* m_pNewPinAgain;
    QDialogButtonBox* m_pButtons;
};

// The code's name: "PIN", "PUK", "PIN2", ..., in the current language.
QString lockName(unsigned int nLock);

} // namespace dashboard
