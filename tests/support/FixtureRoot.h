// SPDX-License-Identifier: BSD-3-Clause
// A plug-in library root in a temporary folder: configuration file, logo, icons.
// The simulated host's plug-in library path points at it while it lives.
#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class FixtureRoot
{
public:
    // Creates the folder and sets it as the host's plug-in library path.
    FixtureRoot();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& strRelative) const;
    bool isValid() const { return m_dir.isValid(); }

    // Writes plugins/XFramePlugin/Config.xml.
    bool writeConfig(const QByteArray& baXml) const;
    // Copies a fixture file to plugins/XFramePlugin/Config.xml.
    bool copyConfig(const QString& strSource) const;
    // Writes a real PNG image; the relative path is used as it is (no extension added).
    bool writePng(const QString& strRelative, int nWidth, int nHeight,
                  const QColor& color = QColor(0x20, 0x80, 0xd0)) const;
    // A PNG whose left half is one colour and right half another, to see mirroring.
    bool writeTwoTonePng(const QString& strRelative, int nWidth, int nHeight, const QColor& left,
                         const QColor& right) const;
    bool writeFile(const QString& strRelative, const QByteArray& baContent) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
