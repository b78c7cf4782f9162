// SPDX-License-Identifier: BSD-3-Clause
// Records every Qt message while alive, so tests can check the exact log lines.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace testsupport {

class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString strText;
    };

    // Installs the handler; messages are not printed unless MTB_TEST_VERBOSE is set.
    // Captures are destroyed in the reverse order of their creation.
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Line> lines() const;
    QStringList texts() const;
    QStringList warnings() const;
    void clear();

    // Lines that match the pattern (anchored at both ends).
    int count(const QString& strPattern) const;
    bool contains(const QString& strPattern) const { return count(strPattern) > 0; }
    bool containsExactly(const QString& strText) const;
    // Index of the first line matching the pattern at or after nFrom, or -1.
    int indexOf(const QString& strPattern, int nFrom = 0) const;

    // The pattern of a timed line: the time stamp "hh:mm:ss:zzz" where the line
    // has its first %s. strRest is the escaped text after the time stamp.
    static QString timed(const QString& strRest);

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg);
    mutable std::mutex m_mutex;
    QList<Line> m_listLines;
    QtMessageHandler m_previous = nullptr;
    LogCapture* m_pOuter = nullptr;
    bool m_bVerbose = false;
};

} // namespace testsupport
