// SPDX-License-Identifier: BSD-3-Clause
// Loads the installed plug-in as a host does and checks what a host relies on: the
// verification data, the plug-in object's interfaces as the installed headers declare
// them, and which copy of the host libraries the plug-in runs on.
// Usage: tinyhost [HOST_LIBRARY_DIR]. With a folder, libHostCore.so and
// libVeltDevSrv.so are loaded from it first, as by a host that links them; without,
// the plug-in must find them in the folder above its own.
#include <PluginInterfaces.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QList>
#include <QStringList>
#include <QVersionNumber>

#include <link.h>

#include <cstdio>

namespace {

const char* const kHostLibraries[] = {"libHostCore.so", "libVeltDevSrv.so"};

int fail(const QString& strText)
{
    std::fprintf(stderr, "tinyhost: %s\n", qPrintable(strText));
    return 1;
}

// The folders of every loaded object of the given file name.
QStringList loadedFrom(const QString& strFileName)
{
    struct Search
    {
        QString strFileName;
        QStringList listDirs;
    } search{strFileName, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* pInfo, size_t, void* pData) {
            auto* pSearch = static_cast<Search*>(pData);
            const QFileInfo info(QString::fromLocal8Bit(pInfo->dlpi_name));
            if (info.fileName() == pSearch->strFileName) {
                pSearch->listDirs.append(info.canonicalPath());
            }
            return 0;
        },
        &search);
    return search.listDirs;
}

// An empty text when the data is what a host accepts, the reason otherwise.
QString checkVerificationData(const QByteArray& baData)
{
    const QList<QByteArray> listLines = baData.split('\n');
    if (listLines.constFirst() != "pattern=QT_PLUGIN_VERIFICATION_DATA") {
        return QStringLiteral("verification data does not start with "
                              "pattern=QT_PLUGIN_VERIFICATION_DATA: \"%1\"")
            .arg(QString::fromLatin1(baData));
    }
    if (!listLines.contains("debug=false")) {
        return QStringLiteral("verification data lacks debug=false: \"%1\"")
            .arg(QString::fromLatin1(baData));
    }
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(qVersion()));
    for (const QByteArray& baLine : listLines) {
        if (baLine.startsWith("version=")) {
            const QVersionNumber built =
                QVersionNumber::fromString(QString::fromLatin1(baLine.mid(8)));
            if (built.majorVersion() != running.majorVersion() ||
                built.minorVersion() != running.minorVersion()) {
                return QStringLiteral("plug-in built with Qt %1, host runs Qt %2")
                    .arg(built.toString(), running.toString());
            }
            return QString();
        }
    }
    return QStringLiteral("verification data has no version line: \"%1\"")
        .arg(QString::fromLatin1(baData));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString strPlugin = QStringLiteral(TINYHOST_PLUGIN_FILE);
    const QStringList listArguments = app.arguments();

    QString strHostLibraryDir;
    if (listArguments.size() > 1) {
        strHostLibraryDir = QFileInfo(listArguments.at(1)).canonicalFilePath();
        for (const char* pszName : kHostLibraries) {
            QLibrary hostLibrary(strHostLibraryDir + QLatin1Char('/') + QLatin1String(pszName));
            if (!hostLibrary.load()) {
                return fail(QStringLiteral("cannot load the host library: %1")
                                .arg(hostLibrary.errorString()));
            }
        }
    } else {
        strHostLibraryDir = QFileInfo(QFileInfo(strPlugin).absolutePath() + QStringLiteral("/.."))
                                .canonicalFilePath();
    }

    QLibrary library(strPlugin);
    // Every symbol now: a host library that lacks one fails here, not at first call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        return fail(QStringLiteral("cannot load the plug-in: %1").arg(library.errorString()));
    }
    using VerificationDataFn = const char* (*)();
    using InstanceFn = QObject* (*)();
    const auto pVerificationData =
        reinterpret_cast<VerificationDataFn>(library.resolve("qt_plugin_query_verification_data"));
    const auto pInstance = reinterpret_cast<InstanceFn>(library.resolve("qt_plugin_instance"));
    if (!pVerificationData || !pInstance) {
        return fail(QStringLiteral("%1 does not export qt_plugin_query_verification_data and "
                                   "qt_plugin_instance")
                        .arg(strPlugin));
    }
    const QString strWhy = checkVerificationData(QByteArray(pVerificationData()));
    if (!strWhy.isEmpty()) {
        return fail(strWhy);
    }

    for (const char* pszName : kHostLibraries) {
        const QStringList listDirs = loadedFrom(QLatin1String(pszName));
        if (listDirs != QStringList{strHostLibraryDir}) {
            return fail(QStringLiteral("%1 loaded from [%2], expected once from %3")
                            .arg(QLatin1String(pszName), listDirs.join(QStringLiteral(", ")),
                                 strHostLibraryDir));
        }
    }

    QObject* pObject = pInstance();
    if (!pObject) {
        return fail(QStringLiteral("qt_plugin_instance gave no object"));
    }
    IUIPlugin* pPlugin = qobject_cast<IUIPlugin*>(pObject);
    if (!pPlugin || !qobject_cast<INotify*>(pObject)) {
        return fail(QStringLiteral("the plug-in object (%1) is no IUIPlugin and INotify as "
                                   "the installed headers declare them")
                        .arg(QLatin1String(pObject->metaObject()->className())));
    }
    // The host knows a plug-in by the name its library file carries.
    const QString strExpectedName = QFileInfo(strPlugin).completeBaseName().mid(3);
    if (pPlugin->GetName() != strExpectedName) {
        return fail(QStringLiteral("the plug-in calls itself \"%1\", its file \"%2\"")
                        .arg(pPlugin->GetName(), strExpectedName));
    }
    delete pObject;
    std::printf("tinyhost: %s loaded on the host libraries in %s\n", qPrintable(strPlugin),
                qPrintable(strHostLibraryDir));
    return 0;
}
