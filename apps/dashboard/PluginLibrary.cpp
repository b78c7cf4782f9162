// SPDX-License-Identifier: BSD-3-Clause
#include "PluginLibrary.h"

#include <QFileInfo>
#include <QList>
#include <QVersionNumber>

namespace dashboard {

namespace {

using VerificationDataFn = const char* (*)();
using InstanceFn = QObject* (*)();

// Loads the toolbar plug-in's library and takes its plug-in object, checking in a fixed order: the
// file, the load, the two entry points, the verification data, and last the object. The first
// check that fails writes its reason to the error string and ends the load with false. verify()
// works on text alone and needs no library.
const QByteArray kPattern("pattern=QT_PLUGIN_VERIFICATION_DATA");
const QByteArray kVersionKey("version=");

} // namespace

bool PluginLibrary::verify(const QByteArray& baData, QString* pError)
{
    // split() gives one element even for empty data, so constFirst() is valid and the pattern
    // check fails as it should.
    const QList<QByteArray> listLines = baData.split('\n');
    if (listLines.constFirst() != kPattern) {
        *pError = QStringLiteral("no plug-in verification data (it must start with \"%1\")")
                      .arg(QLatin1String(kPattern));
        return false;
    }
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(qVersion()));
    // The first version line decides; later ones are not looked at.
    for (const QByteArray& baLine : listLines) {
        if (!baLine.startsWith(kVersionKey)) {
            continue;
        }
        const QString strVersion = QString::fromLatin1(baLine.mid(kVersionKey.size()));
        const QVersionNumber version = QVersionNumber::fromString(strVersion);
        // Only major and minor have to agree. If 2.3.1 were running, 2.3.9 would pass, while 2.4.0
        // and a bare "2", with its single segment, would not.
        if (version.segmentCount() < 2 || version.majorVersion() != running.majorVersion() ||
            version.minorVersion() != running.minorVersion()) {
            *pError = QStringLiteral("the plug-in was built with Qt %1; this is Qt %2.%3")
                          .arg(strVersion)
                          .arg(running.majorVersion())
                          .arg(running.minorVersion());
            return false;
        }
        return true;
    }
    *pError = QStringLiteral("the plug-in's verification data has no version line");
    return false;
}

bool PluginLibrary::load(const QString& strDir, QString* pError)
{
    const QString strPath = strDir + QLatin1Char('/') + fileName();
    if (!QFileInfo(strPath).isFile()) {
        *pError = QStringLiteral("no plug-in library %1").arg(strPath);
        return false;
    }
    m_library.setFileName(strPath);
    if (!m_library.load()) {
        *pError = QStringLiteral("cannot load %1: %2").arg(strPath, m_library.errorString());
        return false;
    }
    // Both entry points are looked up before either is called, so a library that has just one of
    // them runs no plug-in function.
    const auto pVerificationData = reinterpret_cast<VerificationDataFn>(
        m_library.resolve("qt_plugin_query_verification_data"));
    const auto pInstance = reinterpret_cast<InstanceFn>(m_library.resolve("qt_plugin_instance"));
    if (!pVerificationData || !pInstance) {
        *pError = QStringLiteral("%1 is no plug-in: qt_plugin_query_verification_data or "
                                 "qt_plugin_instance is missing")
                      .arg(strPath);
        return false;
    }
    QString strWhy;
    const char* pszData = pVerificationData();
    // Null text becomes empty data, which verify() refuses. The data is kept even when it is
    // refused.
    m_baVerificationData = QByteArray(pszData ? pszData : "");
    // Has to come before qt_plugin_instance: creating the object runs code built against the
    // plug-in's own Qt, which may not fit the running one.
    if (!verify(m_baVerificationData, &strWhy)) {
        *pError = QStringLiteral("%1: %2").arg(strPath, strWhy);
        return false;
    }
    m_pInstance = pInstance();
    if (!m_pInstance) {
        *pError = QStringLiteral("%1: qt_plugin_instance gave no plug-in object").arg(strPath);
        return false;
    }
    return true;
}

} // namespace dashboard
