#include "MirroredIcon.h"

#include "ImageFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace mtb {

namespace {

// Decoded no larger than the tool bar shows it in device pixels, and at least at twice
// its size, so that an icon drawn for 2x screens stays sharp when the window moves to one.
QSize iconBox()
{
    const qreal dRatio = qMax<qreal>(2, qGuiApp ? qGuiApp->devicePixelRatio() : 1);
    const int nSide = int(std::ceil(kToolIconSide * dRatio));
    return QSize(nSide, nSide);
}

// Every switch of direction and every rebuild shows the same pixmap per file. The key
// changes with the file, so an edited file is read again; one stat gives it, where
// QPixmap's own key costs two local-time conversions per load.
QPixmap cachedPixmap(QLatin1String prefix, const QString& strPath, bool bMirrored)
{
    FileStamp stamp;
    const QString strFile = imageFilePath(strPath, &stamp);
    if (strFile.isEmpty()) {
        return QPixmap();
    }
    const QSize sizeBox = iconBox();
    const QString strKey = prefix + QFileInfo(strFile).absoluteFilePath() + QLatin1Char('_') +
                           QString::number(stamp.nModifiedNs) + QLatin1Char('_') +
                           QString::number(stamp.nSize) + QLatin1Char('_') +
                           QString::number(sizeBox.width());
    QPixmap pixmap;
    if (QPixmapCache::find(strKey, &pixmap)) {
        return pixmap;
    }
    QImage image = readFoundImage(strFile, sizeBox, ImageFit::ShrinkInto);
    if (bMirrored) {
        image = image.mirrored(true, false);
    }
    pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull()) {
        QPixmapCache::insert(strKey, pixmap);
    }
    return pixmap;
}

} // namespace

QIcon loadMirroredIcon(const QString& strPath)
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        return QIcon(cachedPixmap(QLatin1String("mtb_mirrored_"), strPath, true));
    }
    return loadPlainIcon(strPath);
}

QIcon loadPlainIcon(const QString& strPath)
{
    return QIcon(cachedPixmap(QLatin1String("mtb_plain_"), strPath, false));
}

} // namespace mtb
