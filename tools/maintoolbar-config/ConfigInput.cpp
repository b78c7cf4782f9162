#include "ConfigInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char kConfigInRoot[] = "plugins/XFramePlugin/Config.xml";

} // namespace

QString ConfigInput::configPath() const
{
    return m_strRoot + QLatin1Char('/') + QLatin1String(kConfigInRoot);
}

bool ConfigInput::fail(const QString& strText)
{
    m_strError = m_strDisplay + QStringLiteral(": ") + strText;
    return false;
}

bool ConfigInput::open(const QString& strInput)
{
    if (QFileInfo(strInput).isDir()) {
        m_strRoot = QDir(strInput).absolutePath();
        m_strDisplay = QDir(strInput).filePath(QLatin1String(kConfigInRoot));
        if (!QFile::exists(configPath())) {
            return fail(QStringLiteral("file does not exist"));
        }
        // Opened the way the reader opens it, to tell the same failure apart.
        QFile file(configPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return fail(QStringLiteral("cannot be opened: ") + file.errorString());
        }
        return true;
    }

    m_strDisplay = strInput;
    if (!QFile::exists(strInput)) {
        return fail(QStringLiteral("file does not exist"));
    }
    QFile source(strInput);
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot be opened: ") + source.errorString());
    }
    m_pTemporaryRoot = std::make_unique<QTemporaryDir>();
    m_strRoot = m_pTemporaryRoot->path();
    const QByteArray baContent = source.readAll();
    QFile copy(configPath());
    if (!m_pTemporaryRoot->isValid() || !QDir().mkpath(QFileInfo(copy).absolutePath()) ||
        !copy.open(QIODevice::WriteOnly) || copy.write(baContent) != baContent.size()) {
        return fail(QStringLiteral("cannot be copied to a temporary plug-in root"));
    }
    return true;
}
