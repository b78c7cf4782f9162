// What the tool reads: a plain Config.xml is copied into a temporary plug-in library
// root, where the reader looks for it; a root folder is used as it is.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class ConfigInput
{
public:
    // False with errorText() when the file is missing or cannot be read.
    bool open(const QString& strInput);

    QString errorText() const { return m_strError; }
    // The file as the user named it, for findings.
    QString displayPath() const { return m_strDisplay; }
    // The plug-in library root the reader is pointed at.
    QString root() const { return m_strRoot; }
    // The Config.xml that the reader opens under root().
    QString configPath() const;
    // True when the user gave a root folder, whose icons can be checked.
    bool isRootFolder() const { return !m_pTemporaryRoot; }

private:
    bool fail(const QString& strText);
    // Opens the path as the reader does; false with errorText() otherwise.
    bool openChecked(QFile& file, const QString& strPath);

    std::unique_ptr<QTemporaryDir> m_pTemporaryRoot;
    QString m_strRoot;
    QString m_strDisplay;
    QString m_strError;
};
