// SPDX-License-Identifier: BSD-3-Clause
// Carries the log, from whatever thread it comes (the device service calls the plug-in
// on threads of its own), to the GUI thread as a signal: the plug-in's and the host's
// lines and the dashboard's own. Qt's own notes (the platform's) are not the plug-in's:
// they stay out of it.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace dashboard {

class LogRouter : public QObject
{
    Q_OBJECT
public:
    // Installs the message handler. The dashboard's own warnings go to the terminal
    // too; with bEcho the handler installed before gets every other message as well,
    // Qt's own included. One router at a time.
    explicit LogRouter(bool bEcho, QObject* pParent = nullptr);
    // Puts the previous handler back; messages still on their way are dropped.
    ~LogRouter() override;

Q_SIGNALS:
    // On the GUI thread, always later than the line was logged.
    void lineArrived(QtMsgType type, const QString& strLine);
    // From the thread that logged; queued on to lineArrived.
    void lineLogged(QtMsgType type, const QString& strLine);

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& strMsg);
};

} // namespace dashboard
