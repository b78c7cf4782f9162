// SPDX-License-Identifier: BSD-3-Clause
#include "FixtureRoot.h"

#include <sim/SimHost.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace testsupport {

// Builds a plug-in directory tree for a test and points the simulated host at it on construction.
// The writers take paths relative to that root, create missing directories and report failure
// through their result, so callers have to check it.
FixtureRoot::FixtureRoot()
{
    sim::SimHost::setPluginLibraryPath(m_dir.path());
}

QString FixtureRoot::filePath(const QString& strRelative) const
{
    return m_dir.path() + QLatin1Char('/') + strRelative;
}

bool FixtureRoot::writeFile(const QString& strRelative, const QByteArray& baContent) const
{
    const QString strPath = filePath(strRelative);
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    // WriteOnly truncates, so a shorter second document leaves no tail of the first; a partial
    // write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(baContent) == baContent.size();
}

bool FixtureRoot::writeConfig(const QByteArray& baXml) const
{
    return writeFile(QStringLiteral("plugins/XFramePlugin/Config.xml"), baXml);
}

bool FixtureRoot::copyConfig(const QString& strSource) const
{
    QFile file(strSource);
    return file.open(QIODevice::ReadOnly) && writeConfig(file.readAll());
}

bool FixtureRoot::writePng(const QString& strRelative, int nWidth, int nHeight,
                           const QColor& color) const
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    image.fill(color);
    const QString strPath = filePath(strRelative);
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    // The format is named because some callers pass file names without a suffix, from which QImage
    // could not derive it.
    return image.save(strPath, "PNG");
}

bool FixtureRoot::writeTwoTonePng(const QString& strRelative, int nWidth, int nHeight,
                                  const QColor& left, const QColor& right) const
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    image.fill(right);
    {
        // The scope ends the painter before the image is saved.
        QPainter painter(&image);
        // Integer division gives an odd column to the right: width 5 is split 2 and 3.
        painter.fillRect(0, 0, nWidth / 2, nHeight, left);
    }
    const QString strPath = filePath(strRelative);
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    return image.save(strPath, "PNG");
}

} // namespace testsupport
