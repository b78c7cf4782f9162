// SPDX-License-Identifier: BSD-3-Clause
// The toolbar plug-in's library, loaded at run time the way a host loads a plug-in:
// verification data first, then the plug-in object.
#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

class QObject;

namespace dashboard {

class PluginLibrary
{
public:
    static QString fileName() { return QStringLiteral("libMainToolBarUIPlugin.so"); }

    // Checks the text of qt_plugin_query_verification_data: the pattern line first,
    // and a version line of the running Qt's major.minor.
    static bool verify(const QByteArray& baData, QString* pError);

    // Loads strDir/fileName(), verifies it and takes its plug-in object. The library
    // stays loaded for the life of the process, as Qt keeps its plug-ins.
    bool load(const QString& strDir, QString* pError);
    // The plug-in object; the host owns it.
    QObject* instance() const { return m_pInstance; }
    // The library's path and its verification data as loaded; empty before.
    QString path() const { return m_library.fileName(); }
    QByteArray verificationData() const { return m_baVerificationData; }

private:
    QLibrary m_library;
    QObject* m_pInstance = nullptr;
    QByteArray m_baVerificationData;
};

} // namespace dashboard
