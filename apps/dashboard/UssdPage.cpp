// SPDX-License-Identifier: BSD-3-Clause
#include "UssdPage.h"

#include "FailureText.h"

#include <modemservices/ModemUssd.h>

#include <ModemManager.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dashboard {

// Runs a USSD dialogue as a chat: the user's line goes to the modem object, and what is shown
// comes back through that object's signals. send() picks between starting a session and answering
// one, but writes nothing itself; the signal handlers add the lines through append(). There each
// text passes displayableText() first and isolatedLines() second, an order that matters because
// the first turns carriage returns into the "\n" the second splits on. showState() derives the
// prompt and the cancel button from the session state, both when the modem reports a state and
// when the language changes.
QString displayableText(const QString& strText, int nMaxChars)
{
    if (strText.trimmed().isEmpty()) {
        return QCoreApplication::translate("dashboard::UssdPage", "(an empty message)");
    }
    QString strShown;
    // One more than the bound leaves room for the ellipsis.
    strShown.reserve(qMin(int(strText.size()), nMaxChars + 1));
    const QChar replacement(QChar::ReplacementCharacter);
    int i = 0;
    // The bound is tested before each character, so a surrogate pair that starts just below it is
    // kept whole rather than cut in half.
    for (; i < strText.size() && strShown.size() < nMaxChars; ++i) {
        const QChar ch = strText.at(i);
        if (ch == QLatin1Char('\r')) {
            // "\r\n" and a lone "\r" both end a line.
            if (i + 1 < strText.size() && strText.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            strShown.append(QLatin1Char('\n'));
        } else if (ch.isHighSurrogate() && i + 1 < strText.size() &&
                   strText.at(i + 1).isLowSurrogate()) {
            // Has to be tried before the next branch, which would turn both halves of a valid pair
            // into replacement characters.
            strShown.append(ch).append(strText.at(++i));
        } else if (ch.isSurrogate() || (ch.category() == QChar::Other_Control &&
                                        ch != QLatin1Char('\n') && ch != QLatin1Char('\t'))) {
            strShown.append(replacement);
        } else {
            strShown.append(ch);
        }
    }
    // Only when something was left out: joined line ends and whole surrogate pairs make
    // the lengths of the text and of what is shown differ.
    if (i < strText.size()) {
        strShown.append(QChar(0x2026));
    }
    return strShown;
}

// Works line by line because an isolate ends with its paragraph. A line holding one unclosed
// U+2067 leaves nOpen at 1, so two U+2069 are appended: one for the message's own isolate and one
// for the wrapper. An empty line still gets its wrapper, which keeps the line count.
QString isolatedLines(const QString& strText)
{
    const QChar firstStrongIsolate(0x2068);
    const QChar popIsolate(0x2069);
    QStringList listLines;
    for (const QString& strLine : strText.split(QLatin1Char('\n'))) {
        QString strIsolated(firstStrongIsolate);
        int nOpen = 0;
        for (const QChar ch : strLine) {
            if (ch.unicode() >= 0x2066 && ch.unicode() <= 0x2068) {
                ++nOpen;
            } else if (ch == popIsolate) {
                // With nothing open, this character would close the wrapper itself and let the
                // rest of the line act on its surroundings.
                if (nOpen == 0) {
                    continue;
                }
                --nOpen;
            }
            strIsolated.append(ch);
        }
        // Embeddings and overrides (U+202A-U+202E) end with the isolate that holds them.
        strIsolated.append(QString(nOpen + 1, popIsolate));
        listLines.append(strIsolated);
    }
    return listLines.join(QLatin1Char('\n'));
}

// The widgets are created without a parent; the layouts installed on this page hand them over to
// it. The modem object is kept by reference and has to outlive the page.
UssdPage::UssdPage(mm::ModemUssd& ussd, QWidget* pParent)
    : QWidget(pParent)
    , m_ussd(ussd)
    , m_pConversation(new QPlainTextEdit)
    , m_pInput(new QLineEdit)
    , m_pSend(new QPushButton)
    , m_pCancel(new QPushButton)
    , m_pState(new QLabel)
{
    setObjectName(QStringLiteral("ussdPage"));
    m_pConversation->setObjectName(QStringLiteral("ussdConversation"));
    m_pConversation->setReadOnly(true);
    m_pConversation->setMaximumBlockCount(500);
    m_pInput->setObjectName(QStringLiteral("ussdInput"));
    m_pInput->setMaxLength(160);
    m_pSend->setObjectName(QStringLiteral("ussdSend"));
    m_pCancel->setObjectName(QStringLiteral("ussdCancel"));
    m_pState->setObjectName(QStringLiteral("ussdState"));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pState);
    pLayout->addWidget(m_pConversation, 1);
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pInput, 1);
    pRow->addWidget(m_pSend);
    pRow->addWidget(m_pCancel);
    pLayout->addLayout(pRow);

    connect(m_pSend, &QPushButton::clicked, this, &UssdPage::send);
    connect(m_pInput, &QLineEdit::returnPressed, this, &UssdPage::send);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { m_ussd.cancel(); });
    // The user's own line appears when the modem object signals the request, not when the button
    // is pressed.
    connect(&m_ussd, &mm::ModemUssd::requestSent, this,
            [this](const QString& strText) { append(tr("You"), strText); });
    connect(&m_ussd, &mm::ModemUssd::replyArrived, this,
            [this](const QString& strText, bool bAwaitingAnswer) {
                append(tr("Network"), strText);
                if (bAwaitingAnswer) {
                    m_pInput->setFocus();
                }
            });
    connect(&m_ussd, &mm::ModemUssd::networkMessage, this,
            [this](const QString& strText) { append(tr("Network"), strText); });
    connect(&m_ussd, &mm::ModemUssd::failed, this,
            [this](mm::ModemCommands::Command command, const mm::CallFailure& failure) {
                append(tr("Error"), failureText(command, failure));
            });
    connect(&m_ussd, &mm::ModemUssd::sessionEnded, this,
            [this] { m_pConversation->appendPlainText(tr("The session ended.")); });
    connect(&m_ussd, &mm::ModemUssd::stateReported, this, &UssdPage::showState);
    // Sets the first texts too, so it needs the widgets above to exist.
    retranslate();
}

void UssdPage::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(pEvent);
}

void UssdPage::retranslate()
{
    // The conversation stays in the words it was written in.
    m_pSend->setText(tr("Send"));
    m_pCancel->setText(tr("End session"));
    showState();
}

QString UssdPage::conversation() const
{
    QString strText = m_pConversation->toPlainText();
    return strText.remove(QChar(0x2068)).remove(QChar(0x2069));
}

QString UssdPage::stateText() const
{
    return m_pState->text();
}

// Blank input is dropped. The session state read at this moment decides whether the text answers
// the network or opens a new request.
void UssdPage::send()
{
    const QString strText = m_pInput->text().trimmed();
    if (strText.isEmpty()) {
        return;
    }
    const bool bAnswer = m_ussd.sessionState() == MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE;
    if (bAnswer ? m_ussd.respond(strText) : m_ussd.initiate(strText)) {
        // Cleared only when the call reports success, so a refused text stays in the field to be
        // corrected or sent again.
        m_pInput->clear();
    }
}

// Both values go into one arg() call, which fills the places in a single pass: a "%1" inside a
// network message stays as it is.
void UssdPage::append(const QString& strWho, const QString& strText)
{
    // Plain text only: a reply is never read as markup.
    m_pConversation->appendPlainText(
        tr("%1: %2").arg(strWho, isolatedLines(displayableText(strText))));
}

void UssdPage::showState()
{
    switch (m_ussd.sessionState()) {
    case MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE:
        m_pState->setText(tr("Waiting for the network…"));
        break;
    case MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE:
        m_pState->setText(tr("The network waits for your answer."));
        break;
    // Every state other than the two above counts as no open session, which also leaves the cancel
    // button disabled below.
    default:
        m_pState->setText(tr("Type a service code, e.g. *100#, and send it."));
        break;
    }
    m_pCancel->setEnabled(m_ussd.sessionState() == MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE ||
                          m_ussd.sessionState() == MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE);
}

} // namespace dashboard
