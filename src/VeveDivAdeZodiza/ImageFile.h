// SPDX-License-Identifier: BSD-3-Clause
// Reading the logo and the button icons: only regular files, only images whose
// declared size is within a bound, decoded at the size the tool bar shows them.
#pragma once

#include "RegularFile.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace mtb {

// Images that declare more pixels than this are not decoded: their size alone would
// cost gigabytes and seconds at every language switch.
inline constexpr int kMaxImageSide = 8192;
inline constexpr qint64 kMaxImagePixels = qint64(4096) * 4096;

// How a declared size maps to the size to decode at.
enum class ImageFit {
    ShrinkInto, // at most the box, aspect ratio kept, never enlarged
    Height      // exactly the box's height, width in proportion (truncated)
};

// Where an image is looked for when nothing is at its path.
enum class ImageLookup {
    WithSuffixes, // the path with each known image suffix added, as Qt's image reader does
    AtPathOnly    // nowhere else
};

// The path itself when it names a regular file; when nothing is there, what lookup
// says. Empty when there is no regular file to read.
QString imageFilePath(const QString& strPath, FileStamp* pStamp = nullptr,
                      ImageLookup lookup = ImageLookup::WithSuffixes);

// The image of a file that imageFilePath found, decoded at the size that fit gives for
// the box; a null image when the file is unreadable or declares a size above the bound
// (the latter logged).
QImage readFoundImage(const QString& strFile, const QSize& sizeBox, ImageFit fit);

// The file that imageFilePath found, decoded and mirrored left to right when asked, as a
// pixmap through Qt's pixmap cache: keyed by path, time and size of the file and the
// decode box, so that another window shows the same pixmap and an edited file is read
// again. Null as readFoundImage's image is.
QPixmap cachedPixmap(const QString& strFile, const FileStamp& stamp, const QSize& sizeBox,
                     ImageFit fit, bool bMirrored);

} // namespace mtb
