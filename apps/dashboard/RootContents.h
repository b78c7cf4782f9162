// SPDX-License-Identifier: BSD-3-Clause
// What a plug-in root offers the dashboard: its UI plug-ins (the folders under
// plugins/ beside the toolbar's own) and the customisation names its configuration has
// sections for.
#pragma once

#include <QString>
#include <QStringList>

namespace dashboard {

// The UI plug-ins of the root, one per folder under <root>/plugins except the
// toolbar's "XFramePlugin": the host's usual ones first, in its order (Home,
// Statistics, SMS, Contacts, USSDUIPlugin, Settings), then the others by name.
QStringList uiPluginFolders(const QString& strRoot);

// "common", then the name of each <customize> section of the configuration in file
// order, once each. A file that cannot be read, or stops being XML, gives the names
// found up to there.
QStringList customisationNames(const QString& strConfigFile);

// <root>/plugins/XFramePlugin/Config.xml
QString configFileOf(const QString& strRoot);

} // namespace dashboard
