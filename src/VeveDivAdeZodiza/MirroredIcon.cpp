#include "MirroredIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace mtb {

QIcon loadMirroredIcon(const QString& strPath)
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        return QIcon(QPixmap::fromImage(QImage(strPath).mirrored(true, false)));
    }
    return QIcon(QPixmap(strPath));
}

QIcon loadPlainIcon(const QString& strPath)
{
    return QIcon(QPixmap(strPath));
}

} // namespace mtb
