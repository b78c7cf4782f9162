// SPDX-License-Identifier: BSD-3-Clause
#include "ImageFile.h"

#include "LogLine.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace mtb {

namespace {

// The decode size for a declared size, or an invalid size when it is above the bound.
QSize decodeSize(const QSize& sizeDeclared, const QSize& sizeBox, ImageFit fit)
{
    const int nWidth = sizeDeclared.width();
    const int nHeight = sizeDeclared.height();
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide ||
        qint64(nWidth) * nHeight > kMaxImagePixels) {
        return QSize();
    }
    if (fit == ImageFit::Height) {
        // The size QPixmap::scaled gives for a box as wide as the truncated proportion.
        const QSize sizeTarget(int(qint64(nWidth) * sizeBox.height() / nHeight), sizeBox.height());
        return sizeDeclared.scaled(sizeTarget, Qt::KeepAspectRatio);
    }
    if (nWidth <= sizeBox.width() && nHeight <= sizeBox.height()) {
        return sizeDeclared;
    }
    return sizeDeclared.scaled(sizeBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

QString imageFilePath(const QString& strPath, FileStamp* pStamp, ImageLookup lookup)
{
    const FileOpen status = regularFileStatus(strPath, pStamp);
    if (status == FileOpen::Opened) {
        return strPath;
    }
    if (status == FileOpen::NotRegular) {
        qCWarning(lcToolBar, "Image file %s is not a regular file: not read",
                  qUtf8Printable(strPath));
        return QString();
    }
    if (status != FileOpen::Missing || lookup == ImageLookup::AtPathOnly) {
        return QString();
    }
    const QList<QByteArray> listFormats = QImageReader::supportedImageFormats();
    for (const QByteArray& baFormat : listFormats) {
        QString strCandidate =
            strPath + QLatin1Char('.') + QString::fromLatin1(baFormat.constData());
        if (regularFileStatus(strCandidate, pStamp) == FileOpen::Opened) {
            return strCandidate;
        }
    }
    return QString();
}

QImage readFoundImage(const QString& strFile, const QSize& sizeBox, ImageFit fit)
{
    QFile file(strFile);
    if (openFoundRegularFile(file, strFile) != FileOpen::Opened) {
        return QImage();
    }
    // The suffix picks the decoder first; the content decides when it does not fit.
    QImageReader reader(&file, QFileInfo(strFile).suffix().toLower().toLatin1());
    const QSize sizeDeclared = reader.size();
    if (!sizeDeclared.isValid()) {
        // Unreadable files stay silent, as a failed load always has; a readable one
        // that tells no size before decoding cannot be bounded and is not read.
        if (reader.canRead()) {
            qCWarning(lcToolBar, "Image file %s declares no size before decoding: not read",
                      qUtf8Printable(strFile));
        }
        return QImage();
    }
    const QSize sizeDecode = decodeSize(sizeDeclared, sizeBox, fit);
    if (!sizeDecode.isValid()) {
        qCWarning(lcToolBar,
                  "Image file %s declares %dx%d pixels, above the bound of %dx%d and %lld "
                  "pixels: not read",
                  qUtf8Printable(strFile), sizeDeclared.width(), sizeDeclared.height(),
                  kMaxImageSide, kMaxImageSide, static_cast<long long>(kMaxImagePixels));
        return QImage();
    }
    if (sizeDecode.isEmpty()) {
        return QImage();
    }
    if (sizeDecode != sizeDeclared) {
        reader.setScaledSize(sizeDecode);
    }
    QImage image = reader.read();
    // A decoder that ignores the scaled size still gives the size the tool bar shows.
    if (!image.isNull() && image.size() != sizeDecode) {
        image = image.scaled(sizeDecode, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QPixmap cachedPixmap(const QString& strFile, const FileStamp& stamp, const QSize& sizeBox,
                     ImageFit fit, bool bMirrored)
{
    const QString strKey = (bMirrored ? QStringLiteral("mtb_m_") : QStringLiteral("mtb_p_")) +
                           strFile + QLatin1Char('_') + QString::number(stamp.nModifiedNs) +
                           QLatin1Char('_') + QString::number(stamp.nSize) + QLatin1Char('_') +
                           QString::number(sizeBox.width()) + QLatin1Char('x') +
                           QString::number(sizeBox.height());
    QPixmap pixmap;
    if (QPixmapCache::find(strKey, &pixmap)) {
        return pixmap;
    }
    QImage image = readFoundImage(strFile, sizeBox, fit);
    if (bMirrored) {
        image = image.mirrored(true, false);
    }
    pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull()) {
        QPixmapCache::insert(strKey, pixmap);
    }
    return pixmap;
}

} // namespace mtb
