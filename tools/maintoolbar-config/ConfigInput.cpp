// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigInput.h"

#include <RegularFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char kConfigInRoot[] = "plugins/XFramePlugin/Config.xml";

} // namespace

bool ConfigInput::fail(const QString& strText)
{
    m_strError = m_strDisplay + QStringLiteral(": ") + strText;
    return false;
}

bool ConfigInput::openChecked(QFile& file, const QString& strPath)
{
    // Opened the way the reader opens it, to tell the same failures apart.
    switch (mtb::openRegularFile(file, strPath)) {
    case mtb::FileOpen::Opened:
        return true;
    case mtb::FileOpen::Missing:
        return fail(QStringLiteral("file does not exist"));
    case mtb::FileOpen::NotRegular:
        return fail(QStringLiteral("not a regular file (a FIFO, device or socket is never read)"));
    case mtb::FileOpen::Failed:
        break;
    }
    // Not a FIFO or device, so asking QFile for its reason cannot block.
    QFile probe(strPath);
    probe.open(QIODevice::ReadOnly);
    return fail(QStringLiteral("cannot be opened: ") + probe.errorString());
}

bool ConfigInput::open(const QString& strInput)
{
    QFile file;
    if (QFileInfo(strInput).isDir()) {
        m_strRoot = QDir(strInput).absolutePath();
        m_strDisplay = QDir(strInput).filePath(QLatin1String(kConfigInRoot));
        m_strConfigPath = m_strRoot + QLatin1Char('/') + QLatin1String(kConfigInRoot);
        return openChecked(file, m_strConfigPath);
    }
    m_strDisplay = strInput;
    m_strConfigPath = strInput;
    return openChecked(file, strInput);
}
