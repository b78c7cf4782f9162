// SPDX-License-Identifier: BSD-3-Clause
#include "RootContents.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace dashboard {

namespace {

// One name for two uses: this folder is left out of the UI plug-ins, and it is where configFileOf
// looks for the configuration.
const QString kToolbarFolder = QStringLiteral("XFramePlugin");

} // namespace

QStringList uiPluginFolders(const QString& strRoot)
{
    const QStringList listUsual = {QStringLiteral("Home"),         QStringLiteral("Statistics"),
                                   QStringLiteral("SMS"),          QStringLiteral("Contacts"),
                                   QStringLiteral("USSDUIPlugin"), QStringLiteral("Settings")};
    // A root without a plugins folder gives an empty list here, and so an empty result.
    QStringList listFolders = QDir(strRoot + QStringLiteral("/plugins"))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    listFolders.removeAll(kToolbarFolder);
    QStringList listPlugins;
    for (const QString& strName : listUsual) {
        // removeAll both tests for the folder and takes it out, so listFolders ends up with just
        // the unusual names, still sorted. Folders Contacts, Home, Radio and XFramePlugin give
        // Home, Contacts, Radio.
        if (listFolders.removeAll(strName) > 0) {
            listPlugins.append(strName);
        }
    }
    return listPlugins + listFolders;
}

QStringList customisationNames(const QString& strConfigFile)
{
    // Being in the list from the start, "common" is not added again by a section of that name.
    QStringList listNames{QStringLiteral("common")};
    QFile file(strConfigFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return listNames;
    }
    QXmlStreamReader reader(&file);
    // The file is read as a stream, so names found before an XML error are kept. Sections count at
    // whatever depth they stand.
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("customize")) {
            const QString strName = reader.attributes().value(QLatin1String("name")).toString();
            if (!strName.isEmpty() && !listNames.contains(strName)) {
                listNames.append(strName);
            }
        }
    }
    return listNames;
}

QString configFileOf(const QString& strRoot)
{
    return strRoot + QStringLiteral("/plugins/") + kToolbarFolder + QStringLiteral("/Config.xml");
}

} // namespace dashboard
