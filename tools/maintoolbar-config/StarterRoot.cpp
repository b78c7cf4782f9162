// SPDX-License-Identifier: BSD-3-Clause
#include "StarterRoot.h"

#include "Console.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The files, under their paths in the root, are built into the tool: an installed
// tool has no source tree to copy from.
const QString kResourceRoot = QStringLiteral(":/starter");

int fail(const QString& strText)
{
    printErr(QStringLiteral("maintoolbar-config: error: ") + strText + QLatin1Char('\n'));
    // The exit status, so that a caller can report and return in one statement.
    return 1;
}

bool copyOut(const QString& strResource, const QString& strTarget)
{
    QFile source(strResource);
    QFile target(strTarget);
    // The folder has to exist before the target can be opened. NewOnly makes the open fail when
    // the file is already there, so nothing is overwritten.
    if (!QDir().mkpath(QFileInfo(strTarget).path()) || !source.open(QIODevice::ReadOnly) ||
        !target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    const QByteArray baData = source.readAll();
    // A short write or a failed flush counts as failure; without the flush, an error in writing
    // buffered data would go unnoticed here.
    return target.write(baData) == baData.size() && target.flush();
}

} // namespace

int writeStarterRoot(const QString& strDir)
{
    const QFileInfo info(strDir);
    // A path that does not exist passes both tests; copyOut() creates the folders on the way.
    if (info.exists() && !info.isDir()) {
        return fail(QStringLiteral("%1 exists and is no folder").arg(strDir));
    }
    // Hidden and system entries count as content, so a folder that holds only a dot file is
    // refused.
    if (info.isDir() && !QDir(strDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System)) {
        return fail(QStringLiteral("%1 is not empty; --init writes only into a new or empty "
                                   "folder")
                        .arg(strDir));
    }
    QDirIterator it(kResourceRoot, QDir::Files, QDirIterator::Subdirectories);
    int nFiles = 0;
    while (it.hasNext()) {
        const QString strResource = it.next();
        // Cutting off the resource prefix leaves a path that starts with a slash:
        // ":/starter/plugins/XFramePlugin/Config.xml" with strDir "out" becomes
        // "out/plugins/XFramePlugin/Config.xml".
        const QString strTarget = strDir + strResource.mid(kResourceRoot.size());
        if (!copyOut(strResource, strTarget)) {
            return fail(QStringLiteral("cannot write %1").arg(QDir::cleanPath(strTarget)));
        }
        ++nFiles;
    }
    // The first arg() fills %1. The two-argument call then fills %2, wherever it occurs, and %3 in
    // one pass, so a percent sign followed by a digit in the folder's name is not taken for a
    // placeholder.
    printOut(QStringLiteral("Wrote a plug-in root with %1 files to %2.\n"
                            "Edit %3, then check it with\n"
                            "  maintoolbar-config %2 [customisation-name]\n"
                            "and look at it with\n"
                            "  maintoolbar-config --preview toolbar.png %2 [customisation-name]\n")
                 .arg(nFiles)
                 .arg(strDir, QDir::cleanPath(strDir +
                                              QStringLiteral("/plugins/XFramePlugin/Config.xml"))));
    return 0;
}
