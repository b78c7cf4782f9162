// SPDX-License-Identifier: BSD-3-Clause
#include "RootCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace dashboard {

namespace {

// The name is used twice: as the file name looked up beside the program and as the prefix of the
// log lines, so a change here changes both.
const QString kTool = QStringLiteral("maintoolbar-config");

} // namespace

// The check runs in three stages: start launches the tool, onFinished reads its whole output once
// the process ends, and findingLines turns that output into log lines. Nothing is reported while
// the tool is still running.
RootCheck::RootCheck(QObject* pParent)
    : QObject(pParent)
{
    // The finished signal may be overloaded, so the cast picks one form. onFinished takes neither
    // exit code nor status: the output alone decides what is reported.
    connect(&m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &RootCheck::onFinished);
}

RootCheck::~RootCheck()
{
    // kill returns at once, so the wait lets the child end before m_process is destroyed. It holds
    // up the closing program for five seconds at most.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString RootCheck::toolPath()
{
    // The path is only put together here; start tests whether a tool is there.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kTool;
}

bool RootCheck::start(const QString& strTool, const QString& strRoot,
                      const QString& strCustomisation, const QString& strIconSuffix)
{
    // A missing file and a file without execute permission both fail this test and give the same
    // line. On this path finished is not emitted and isFinished stays false, so a caller has to go
    // by the return value.
    if (!QFileInfo(strTool).isExecutable()) {
        emit lineReady(
            QtInfoMsg,
            QStringLiteral("%1: not found at %2: the root is not checked").arg(kTool, strTool));
        return false;
    }
    // Kept for onFinished, whose messages name the root long after this call has returned.
    m_strRoot = strRoot;
    // The host's suffix even when empty: the tool's own default is another.
    const QStringList listArguments{QStringLiteral("--json"),
                                    QStringLiteral("--icon-suffix=") + strIconSuffix, strRoot,
                                    strCustomisation};
    // The launch is asynchronous: true is returned before the tool has produced anything.
    m_process.start(strTool, listArguments);
    return true;
}

QStringList RootCheck::findingLines(const QByteArray& baJson, QString* pError)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(baJson, &error);
    const QJsonValue diagnostics = document.object().value(QLatin1String("diagnostics"));
    // Text that does not parse leaves an empty document, so the lookup above is harmless. JSON
    // without a "diagnostics" array fails too. pError is written only here, so the caller passes
    // in an empty string; an empty list with pError untouched means that there were no findings.
    if (error.error != QJsonParseError::NoError || !diagnostics.isArray()) {
        *pError = error.error != QJsonParseError::NoError ? error.errorString()
                                                          : QStringLiteral("no findings list");
        return QStringList();
    }
    const QString strFile = document.object().value(QLatin1String("file")).toString();
    QStringList listLines;
    const QJsonArray array = diagnostics.toArray();
    for (const auto& value : array) {
        const QJsonObject finding = value.toObject();
        const QString strCode = finding.value(QLatin1String("code")).toString();
        listLines.append(QStringLiteral("%1: %2:%3:%4: %5: %6%7")
                             .arg(kTool, strFile)
                             .arg(finding.value(QLatin1String("line")).toInt())
                             .arg(finding.value(QLatin1String("column")).toInt())
                             .arg(finding.value(QLatin1String("severity")).toString(),
                                  strCode.isEmpty() ? QString() : strCode + QStringLiteral(": "),
                                  finding.value(QLatin1String("message")).toString()));
    }
    return listLines;
}

void RootCheck::onFinished()
{
    QString strError;
    const QStringList listLines = findingLines(m_process.readAllStandardOutput(), &strError);
    if (!strError.isEmpty()) {
        emit lineReady(QtWarningMsg,
                       QStringLiteral("%1: no report for %2 (%3)").arg(kTool, m_strRoot, strError));
    }
    for (const QString& strLine : listLines) {
        // The severity is read back from the text, so this pattern must stay in step with the
        // format in findingLines. Other severities are logged as warnings.
        emit lineReady(strLine.contains(QLatin1String(": error: ")) ? QtCriticalMsg : QtWarningMsg,
                       strLine);
    }
    // The count is given for zero findings as well, so a finished check leaves a line in the log
    // either way.
    if (strError.isEmpty()) {
        emit lineReady(QtInfoMsg, QStringLiteral("%1: %2 finding(s) for %3")
                                      .arg(kTool)
                                      .arg(listLines.size())
                                      .arg(m_strRoot));
    }
    // Set before the signal, so that a slot connected to finished already sees isFinished return
    // true.
    m_bFinished = true;
    emit finished();
}

} // namespace dashboard
