// SPDX-License-Identifier: BSD-3-Clause
#include "PreviewRender.h"

#include <DashboardOptions.h>
#include <MainFrame.h>
#include <PluginLibrary.h>
#include <SimulatedHost.h>
#include <ToolbarPlugin.h>

#include <sim/SimDeviceService.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace preview {

namespace {

// Draws the toolbar window into PNG files, one for each customisation name. renderPreviews checks
// the root, the plug-in library and the language first, then keeps one simulated host for the
// whole run. For each name, renderOne sets the name, builds a new frame and plug-in, lets the
// event loop settle the layout and grabs the toolbar's area. The first failure ends the run with
// its reason in *pError, which must not be null.
const QString kConfigFile = QStringLiteral("/plugins/XFramePlugin/Config.xml");

// Returns false so that a caller can store the reason and leave in one statement.
bool fail(QString* pError, const QString& strText)
{
    *pError = strText;
    return false;
}

// Tests only that the folder and a readable configuration file exist; the file's contents are not
// looked at.
bool checkRoot(const QString& strRoot, QString* pError)
{
    if (!QFileInfo(strRoot).isDir()) {
        return fail(pError, QStringLiteral("the plug-in root %1 is no folder").arg(strRoot));
    }
    const QFileInfo config(strRoot + kConfigFile);
    if (!config.isFile() || !config.isReadable()) {
        return fail(pError,
                    QStringLiteral("cannot read %1").arg(QDir::cleanPath(config.filePath())));
    }
    return true;
}

// The dashboard's frame with only the toolbar's band in it: the toolbar window sits
// where the dashboard puts it, on the band the dashboard paints.
bool renderOne(const PreviewOptions& options, const dashboard::SimulatedHost& host,
               const QString& strName, const QString& strFile, QString* pError)
{
    // Set before the plug-in is loaded, so the name is in place by the time Init and ShowWindow
    // run.
    sim::SimDeviceService::setCustomizeName(strName.toUtf8());
    // Declared before the plug-in and so destroyed after it: on an early return the plug-in shuts
    // down while its parent window still exists.
    dashboard::MainFrame frame(new QWidget);
    frame.resize(options.nWidth, frame.minimumHeight());
    dashboard::ToolbarPlugin plugin;
    if (!plugin.load(options.strPluginDir, pError) ||
        !plugin.start(&frame, frame.toolbarRect(), pError)) {
        // The reason is already in *pError, from load or from start.
        return false;
    }
    frame.show();
    // The host opens on its first UI plug-in, whose button is then the checked one.
    if (!host.uiPlugins().isEmpty()) {
        plugin.setFocusPlugin(host.uiPlugins().constFirst());
    }
    // Layouts and polish run from the event loop.
    QCoreApplication::processEvents();
    // A second pass runs what the first one left in the queue.
    QCoreApplication::processEvents();
    // Read only after the events have run, so that it reflects the finished layout.
    const int nHeight = plugin.toolbarHeight();
    if (nHeight <= 0) {
        return fail(pError,
                    QStringLiteral("the plug-in made no toolbar window for \"%1\"").arg(strName));
    }
    // The frame may be taller than the toolbar; the picture is cut to the toolbar's height.
    const QPixmap picture = frame.grab(QRect(0, 0, options.nWidth, nHeight));
    const bool bSaved = picture.save(strFile, "PNG");
    // Comes before the result of the save is judged, so both outcomes end the plug-in here; the
    // destructor's later call then finds nothing left to do.
    plugin.shutdown();
    if (!bSaved) {
        return fail(pError, QStringLiteral("cannot write the picture %1").arg(strFile));
    }
    return true;
}

} // namespace

bool renderPreviews(const PreviewOptions& options, QString* pError)
{
    if (!checkRoot(options.strRoot, pError)) {
        return false;
    }
    // The empty folder is tested first, because an empty string plus "/" would look in the file
    // system's root.
    if (options.strPluginDir.isEmpty() ||
        !QFileInfo(options.strPluginDir + QLatin1Char('/') + dashboard::PluginLibrary::fileName())
             .isFile()) {
        return fail(pError, QStringLiteral("no plug-in library %1 in %2")
                                .arg(dashboard::PluginLibrary::fileName(),
                                     options.strPluginDir.isEmpty()
                                         ? QStringLiteral("the build tree or the installed "
                                                          "plug-in folder")
                                         : options.strPluginDir));
    }
    dashboard::DashboardOptions hostOptions;
    hostOptions.strPluginDir = options.strPluginDir;
    hostOptions.strRoot = QDir(options.strRoot).absolutePath();
    // Needs a list that is not empty. renderOne sets the name again for each picture.
    hostOptions.strCustomize = options.listCustomizeNames.constFirst();
    hostOptions.strLanguage = options.strLanguage;
    hostOptions.strTranslations = options.strTranslations;
    dashboard::SimulatedHost host(hostOptions);
    // The host said so already, but into the log; here it is the answer.
    if (!host.setLanguage(options.strLanguage)) {
        return fail(pError, QStringLiteral("no translation %1.qm in %2")
                                .arg(options.strLanguage, options.strTranslations));
    }
    const bool bSeveral = options.listCustomizeNames.size() > 1;
    for (const QString& strName : options.listCustomizeNames) {
        if (!renderOne(options, host, strName, outputFile(options.strOutput, strName, bSeveral),
                       pError)) {
            // Pictures written for earlier names stay on disk.
            return false;
        }
    }
    return true;
}

} // namespace preview
