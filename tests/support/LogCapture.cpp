// SPDX-License-Identifier: BSD-3-Clause
#include "LogCapture.h"

#include <atomic>

namespace testsupport {

namespace {
// Atomic because messages can arrive on any thread while a capture is made or destroyed. Null
// while no capture is alive.
std::atomic<LogCapture*> s_pCurrent{nullptr};
}

LogCapture::LogCapture()
    : m_bVerbose(qEnvironmentVariableIsSet("MTB_TEST_VERBOSE"))
{
    // Captures nest: an inner one records until it goes, then the outer one again.
    m_pOuter = s_pCurrent.exchange(this);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
    // Inside another capture, Qt hands back handler() itself. Forwarding to that would recurse
    // without end, so the inner capture takes the handler its outer one forwards to.
    if (m_previous == &LogCapture::handler) {
        m_previous = m_pOuter ? m_pOuter->m_previous : nullptr;
    }
}

LogCapture::~LogCapture()
{
    // The outermost capture gives Qt its former handler back; an inner one leaves handler() in
    // place for the outer.
    qInstallMessageHandler(m_pOuter ? &LogCapture::handler : m_previous);
    s_pCurrent.store(m_pOuter);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    LogCapture* pSelf = s_pCurrent.load();
    if (!pSelf) {
        return;
    }
    {
        // The lock covers the append alone, so the previous handler does not run while it is held.
        const std::lock_guard<std::mutex> lock(pSelf->m_mutex);
        pSelf->m_listLines.append(Line{type, msg});
    }
    // Qt Test's own output and fatal messages always reach the previous handler.
    if (pSelf->m_previous && (pSelf->m_bVerbose || type == QtFatalMsg ||
                              (context.category && qstrcmp(context.category, "qt.test") == 0))) {
        pSelf->m_previous(type, context, msg);
    }
}

QList<LogCapture::Line> LogCapture::lines() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A copy of its own: a shared one would be detached by the next line's append on
    // another thread, while this thread reads it.
    return QList<Line>(m_listLines.cbegin(), m_listLines.cend());
}

// Index i here is index i in lines(), so a position from indexOf() fits both until clear().
QStringList LogCapture::texts() const
{
    QStringList list;
    const QList<Line> listLines = lines();
    for (const Line& line : listLines) {
        list.append(line.strText);
    }
    return list;
}

QStringList LogCapture::warnings() const
{
    QStringList list;
    const QList<Line> listLines = lines();
    for (const Line& line : listLines) {
        if (line.type == QtWarningMsg) {
            list.append(line.strText);
        }
    }
    return list;
}

void LogCapture::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_listLines.clear();
}

int LogCapture::count(const QString& strPattern) const
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(strPattern));
    int nCount = 0;
    const QStringList list = texts();
    for (const QString& str : list) {
        if (re.match(str).hasMatch()) {
            ++nCount;
        }
    }
    return nCount;
}

bool LogCapture::containsExactly(const QString& strText) const
{
    // Compares literally, so brackets and dots need no escaping, unlike in contains().
    return texts().contains(strText);
}

int LogCapture::indexOf(const QString& strPattern, int nFrom) const
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(strPattern));
    const QStringList list = texts();
    // To find the next match, pass the last result plus one: with matches at 2 and 5, nFrom 3
    // gives 5. nFrom must not be negative; past the end it gives -1.
    for (int i = nFrom; i < list.size(); ++i) {
        if (re.match(list.at(i)).hasMatch()) {
            return i;
        }
    }
    return -1;
}

QString LogCapture::timed(const QString& strRest)
{
    return QStringLiteral("\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d") + strRest;
}

} // namespace testsupport
