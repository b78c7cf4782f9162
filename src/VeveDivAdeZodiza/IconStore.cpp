// SPDX-License-Identifier: BSD-3-Clause
#include "IconStore.h"

#include "ImageFile.h"

#include <QGuiApplication>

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

} // namespace

QIcon IconStore::mirrored(const QString& strPath)
{
    return QIcon(pixmap(strPath, QGuiApplication::layoutDirection() == Qt::RightToLeft));
}

QIcon IconStore::plain(const QString& strPath)
{
    return QIcon(pixmap(strPath, false));
}

QPixmap IconStore::pixmap(const QString& strPath, bool bMirrored)
{
    // One stat tells an edited file from the one decoded before.
    FileStamp stamp;
    const QString strFile = imageFilePath(strPath, &stamp);
    const QString strKey = (bMirrored ? QLatin1Char('m') : QLatin1Char('p')) + strPath;
    if (strFile.isEmpty()) {
        m_hashEntries.remove(strKey);
        return QPixmap();
    }
    const auto it = m_hashEntries.constFind(strKey);
    if (it != m_hashEntries.constEnd() && it->stamp == stamp) {
        return it->pixmap;
    }
    // Qt's pixmap cache carries the same pixmap over to the next tool bar, so that the
    // pixmaps Qt derives from it (disabled, scaled) are not made anew for each one.
    QPixmap pixmapRead = cachedPixmap(strFile, stamp, iconBox(), ImageFit::ShrinkInto, bMirrored);
    if (pixmapRead.isNull()) {
        m_hashEntries.remove(strKey);
    } else {
        m_hashEntries.insert(strKey, Entry{stamp, pixmapRead});
    }
    return pixmapRead;
}

} // namespace mtb
