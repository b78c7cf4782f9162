// SPDX-License-Identifier: BSD-3-Clause
// What the tool reads: a plug-in library root folder, whose Config.xml and icons are
// checked, or a plain Config.xml anywhere.
#pragma once

#include <QFile>
#include <QString>

class ConfigInput
{
public:
    // False with errorText() when the file is missing or cannot be read.
    bool open(const QString& strInput);

    QString errorText() const { return m_strError; }
    // The file as the user named it, for findings.
    QString displayPath() const { return m_strDisplay; }
    // The plug-in library root; empty for a plain file.
    QString root() const { return m_strRoot; }
    // The Config.xml that the reader opens.
    QString configPath() const { return m_strConfigPath; }
    // True when the user gave a root folder, whose icons can be checked.
    bool isRootFolder() const { return !m_strRoot.isEmpty(); }

private:
    bool fail(const QString& strText);
    // Opens the path as the reader does; false with errorText() otherwise.
    bool openChecked(QFile& file, const QString& strPath);

    QString m_strRoot;
    QString m_strConfigPath;
    QString m_strDisplay;
    QString m_strError;
};
