#pragma once

#include <QIcon>
#include <QString>

namespace mtb {

// Width and height of the tool bar's icons.
inline constexpr int kToolIconSide = 42;

// Icons follow the layout direction: in a right-to-left application the file is
// mirrored left to right (never upside down); otherwise it is loaded as it is.
QIcon loadMirroredIcon(const QString& strPath);

// The file as it is, whatever the layout direction.
QIcon loadPlainIcon(const QString& strPath);

} // namespace mtb
