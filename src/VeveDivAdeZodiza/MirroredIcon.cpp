#include "MirroredIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

#include <sys/stat.h>

namespace mtb {

namespace {

// A key that changes with the file, so an edited file is read again. QPixmap's own key
// costs two local-time conversions per load, and with TZ unset glibc looks at the zone
// file for each; one stat is enough. Empty when the path names no regular file, which
// leaves such a path to the image reader's own lookup (it also tries known suffixes).
QString fileCacheKey(QLatin1String prefix, const QString& strPath)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(strPath).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return QString();
    }
    return prefix + QFileInfo(strPath).absoluteFilePath() + QLatin1Char('_') +
           QString::number(qint64(info.st_mtim.tv_sec)) + QLatin1Char('_') +
           QString::number(qint64(info.st_mtim.tv_nsec)) + QLatin1Char('_') +
           QString::number(qint64(info.st_size));
}

// What QPixmap::load reads, without filing it under Qt's key as well.
QPixmap readPlain(const QString& strPath)
{
    return QPixmap::fromImage(QImage(strPath));
}

QPixmap readMirrored(const QString& strPath)
{
    return QPixmap::fromImage(QImage(strPath).mirrored(true, false));
}

// Every switch of direction and every rebuild shows the same pixmap per file.
QPixmap cachedPixmap(QLatin1String prefix, const QString& strPath, QPixmap (*pRead)(const QString&))
{
    const QString strKey = fileCacheKey(prefix, strPath);
    if (strKey.isEmpty()) {
        return pRead(strPath);
    }
    QPixmap pixmap;
    if (QPixmapCache::find(strKey, &pixmap)) {
        return pixmap;
    }
    pixmap = pRead(strPath);
    if (!pixmap.isNull()) {
        QPixmapCache::insert(strKey, pixmap);
    }
    return pixmap;
}

} // namespace

QIcon loadMirroredIcon(const QString& strPath)
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        return QIcon(cachedPixmap(QLatin1String("mtb_mirrored_"), strPath, readMirrored));
    }
    return loadPlainIcon(strPath);
}

QIcon loadPlainIcon(const QString& strPath)
{
    return QIcon(cachedPixmap(QLatin1String("mtb_plain_"), strPath, readPlain));
}

} // namespace mtb
