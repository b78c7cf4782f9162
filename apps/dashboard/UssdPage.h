// SPDX-License-Identifier: BSD-3-Clause
// The USSD page's body on a real modem: the conversation with the network, a line for
// a service code or for the answer the network asks for, and a way to end the session.
#pragma once

#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mm {
class ModemUssd;
}

namespace dashboard {

class UssdPage : public QWidget
{
    Q_OBJECT
public:
    explicit UssdPage(mm::ModemUssd& ussd, QWidget* pParent = nullptr);

    // As the user reads it: the isolates around each message are invisible, and left out.
    QString conversation() const;
    QString stateText() const;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    // The buttons and the state line in the current language.
    void retranslate();
    void send();
    void append(const QString& strWho, const QString& strText);
    void showState();

    mm::ModemUssd& m_ussd;
    QPlainTextEdit* m_pConversation;
    QLineEdit* m_pInput;
    QPushButton* m_pSend;
    QPushButton* m_pCancel;
    QLabel* m_pState;
};

// Text from the network made fit to show: line ends as "\n", control characters and
// broken UTF-16 as U+FFFD, at most nMaxChars characters (then an ellipsis), and words
// in place of an empty text.
QString displayableText(const QString& strText, int nMaxChars = 4000);
// Each line of the text as an isolated run (U+2068 FIRST STRONG ISOLATE ... U+2069 POP
// DIRECTIONAL ISOLATE), its own isolates closed and a stray U+2069 left out: no
// bidirectional control in a message changes the direction of what is around it.
QString isolatedLines(const QString& strText);

} // namespace dashboard
