// SPDX-License-Identifier: BSD-3-Clause
// Reading the logo and the button icons: only regular files, only images whose
// declared size is within a bound, decoded at the size the tool bar shows them.
#pragma once

#include "RegularFile.h"

#include <QImage>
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

// The path itself when it names a regular file; when nothing is there, the first of
// the path with a known image suffix added, as Qt's image reader looks them up.
// Empty when there is no regular file to read.
QString imageFilePath(const QString& strPath, FileStamp* pStamp = nullptr);

// The image of the file, decoded at the size that fit gives for the box; a null image
// when the file is missing, not regular, unreadable or declares a size above the
// bound (the last two are logged).
QImage readImageFile(const QString& strPath, const QSize& sizeBox, ImageFit fit);
// The same for a path that imageFilePath has already found.
QImage readFoundImage(const QString& strFile, const QSize& sizeBox, ImageFit fit);

// The decode size for a declared size, or an invalid size when it is above the bound.
QSize decodeSize(const QSize& sizeDeclared, const QSize& sizeBox, ImageFit fit);

} // namespace mtb
