// SPDX-License-Identifier: BSD-3-Clause
#include "Tile.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {

// Renders a glyph into a square image, either on a shaded tile (renderTile) or alone
// (renderGlyph). Both scale the painter so that kDesign units fill the image, whatever its size,
// and pass the glyph to drawGlyph, which sets the pen and restores the painter afterwards.
// Coordinates and stroke widths are therefore in design units.
constexpr qreal kDesign = 100.0;
constexpr qreal kStroke = 7.0;

QImage blankImage(int nSize)
{
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void setUpGlyphPen(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

void drawGlyph(QPainter& painter, const QColor& colour, const QColor& tile, const Glyph& glyph)
{
    painter.save();
    setUpGlyphPen(painter, colour);
    glyph(painter, tile);
    painter.restore();
}

} // namespace

void fillWithPen(QPainter& painter)
{
    painter.setBrush(painter.pen().color());
}

QImage renderTile(int nSize, const QColor& colour, const Glyph& glyph)
{
    QImage image = blankImage(nSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // kDesign is a qreal, so this is no integer division: a size of 50 scales by 0.5.
    painter.scale(nSize / kDesign, nSize / kDesign);

    const QRectF tile(3, 3, 94, 94);
    QPainterPath shape;
    shape.addRoundedRect(tile, 22, 22);
    // Lit from the upper left, so that a mirrored icon shows it.
    QLinearGradient body(tile.topLeft(), tile.bottomRight());
    body.setColorAt(0.0, colour.lighter(135));
    body.setColorAt(1.0, colour.darker(118));
    painter.fillPath(shape, body);
    // Fades out at half height; below that the gradient stays fully transparent.
    QLinearGradient sheen(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(shape, sheen);
    painter.setPen(QPen(colour.darker(140), 1.5));
    painter.drawPath(shape);

    // The shadow goes first, 1.6 units lower, so that the white glyph covers all but its lower
    // rim. The shift is then undone.
    painter.translate(0, 1.6);
    drawGlyph(painter, QColor(0, 0, 0, 55), colour, glyph);
    painter.translate(0, -1.6);
    drawGlyph(painter, Qt::white, colour, glyph);
    return image;
}

QImage renderGlyph(int nSize, const QColor& colour, const Glyph& glyph)
{
    QImage image = blankImage(nSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(nSize / kDesign, nSize / kDesign);
    // With a transparent tile colour, the fills a glyph makes to hide what lies beneath have no
    // effect.
    drawGlyph(painter, colour, Qt::transparent, glyph);
    return image;
}

} // namespace art
