#include "ConfigInput.h"

#include <RegularFile.h>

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
    if (QFileInfo(strInput).isDir()) {
        m_strRoot = QDir(strInput).absolutePath();
        m_strDisplay = QDir(strInput).filePath(QLatin1String(kConfigInRoot));
        QFile file;
        return openChecked(file, configPath());
    }

    m_strDisplay = strInput;
    QFile source;
    if (!openChecked(source, strInput)) {
        return false;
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
