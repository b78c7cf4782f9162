// SPDX-License-Identifier: BSD-3-Clause
// The look every sample icon shares: a rounded tile in the icon's colour with a
// white glyph on it.
#pragma once

#include <QColor>
#include <QImage>

#include <functional>

class QPainter;

namespace art {

// Draws in a 100 x 100 design space; the pen is set up for strokes of the glyph's
// colour. tile is the colour behind the glyph, for cut-outs.
using Glyph = std::function<void(QPainter& painter, const QColor& tile)>;

// The glyph in white on a rounded tile of nSize pixels.
QImage renderTile(int nSize, const QColor& colour, const Glyph& glyph);
// The glyph alone in the colour, on a transparent square of nSize pixels.
QImage renderGlyph(int nSize, const QColor& colour, const Glyph& glyph);

// Fill the painter's next shapes with the pen's colour.
void fillWithPen(QPainter& painter);

} // namespace art
