#include "MirroredIcon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

namespace mtb {

namespace {

// Keyed like QPixmap::load keys its own entries, so an edited file is read again and
// every switch to right-to-left reuses one mirrored pixmap per file.
QString mirroredCacheKey(const QString& strPath)
{
    const QFileInfo info(strPath);
    return QStringLiteral("mtb_mirrored_") + info.absoluteFilePath() + QLatin1Char('_') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('_') +
           QString::number(info.size());
}

QPixmap mirroredPixmap(const QString& strPath)
{
    const QString strKey = mirroredCacheKey(strPath);
    QPixmap pixmap;
    if (QPixmapCache::find(strKey, &pixmap)) {
        return pixmap;
    }
    pixmap = QPixmap::fromImage(QImage(strPath).mirrored(true, false));
    if (!pixmap.isNull()) {
        QPixmapCache::insert(strKey, pixmap);
    }
    return pixmap;
}

} // namespace

QIcon loadMirroredIcon(const QString& strPath)
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        return QIcon(mirroredPixmap(strPath));
    }
    return QIcon(QPixmap(strPath));
}

QIcon loadPlainIcon(const QString& strPath)
{
    return QIcon(QPixmap(strPath));
}

} // namespace mtb
