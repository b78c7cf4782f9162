// SPDX-License-Identifier: BSD-3-Clause
// The configuration checker run over the opened root at start, in the background: its
// findings go to the log pane, so that a customisation engineer previewing a root sees
// what is wrong with it beside what the toolbar makes of it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace dashboard {

class RootCheck : public QObject
{
    Q_OBJECT
public:
    explicit RootCheck(QObject* pParent = nullptr);
    // A check still running is stopped: its findings would have nowhere to go.
    ~RootCheck() override;

    // maintoolbar-config --json over the root for the customisation name; the findings
    // follow as lines. False, with a line saying why, when the checker cannot start.
    bool start(const QString& strTool, const QString& strRoot, const QString& strCustomisation,
               const QString& strIconSuffix);
    // The checker beside the running program.
    static QString toolPath();
    // The checker's JSON as log lines; empty with pError set when it is no such JSON.
    static QStringList findingLines(const QByteArray& baJson, QString* pError);
    // All lines are out.
    bool isFinished() const { return m_bFinished; }

Q_SIGNALS:
    void lineReady(QtMsgType type, const QString& strLine);
    void finished();

private:
    void onFinished();

    QProcess m_process;
    QString m_strRoot;
    bool m_bFinished = false;
};

} // namespace dashboard
