// SPDX-License-Identifier: BSD-3-Clause
#include "Glyphs.h"

#include "Tile.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <initializer_list>

namespace art {

namespace {

// Draws the icon glyphs from lines, arcs and filled shapes at fixed coordinates. Each glyph relies
// on the caller having set the pen and cleared the brush; drawGlyph in Tile.cpp does both and
// restores the painter afterwards, so a glyph may leave its pen changed. Inside a glyph, changes
// that later strokes must not inherit sit between save and restore. Only drawEnvelope and
// drawCoins use the tile colour, to paint over what lies beneath a part.
void polyline(QPainter& p, std::initializer_list<QPointF> points)
{
    p.drawPolyline(QPolygonF(QVector<QPointF>(points)));
}

void dot(QPainter& p, const QPointF& centre, qreal rRadius)
{
    p.save();
    // Must come before the pen is removed: setPen(Qt::NoPen) replaces the whole pen, and its
    // colour would be lost.
    fillWithPen(p);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, rRadius, rRadius);
    p.restore();
}

// Changes the painter's pen for good; a caller that needs the old width again must save and
// restore around it.
void withWidth(QPainter& p, qreal rWidth)
{
    QPen pen = p.pen();
    pen.setWidthF(rWidth);
    p.setPen(pen);
}

// Plug with its cable coming from the left and the prongs pointing right.
void plug(QPainter& p, qreal rX)
{
    p.drawLine(QPointF(rX - 16, 50), QPointF(rX, 50));
    p.save();
    fillWithPen(p);
    // The pen stays on, so the outline adds half a stroke to the body on each side.
    p.drawRoundedRect(QRectF(rX, 38, 18, 24), 4, 4);
    p.restore();
    p.save();
    withWidth(p, 5);
    p.drawLine(QPointF(rX + 18, 44), QPointF(rX + 28, 44));
    p.drawLine(QPointF(rX + 18, 56), QPointF(rX + 28, 56));
    p.restore();
}

// Socket open to the left, its cable going off to the right.
void socket(QPainter& p, qreal rX)
{
    polyline(p, {{rX, 33}, {rX + 14, 33}, {rX + 14, 67}, {rX, 67}});
    p.drawLine(QPointF(rX + 14, 50), QPointF(rX + 24, 50));
}

} // namespace

void drawHouse(QPainter& p, const QColor&)
{
    polyline(p, {{17, 52}, {50, 22}, {83, 52}});
    p.drawLine(QPointF(68, 36), QPointF(68, 22));
    polyline(p, {{28, 47}, {28, 80}, {72, 80}, {72, 47}});
    polyline(p, {{43, 80}, {43, 62}, {57, 62}, {57, 80}});
}

void drawChart(QPainter& p, const QColor&)
{
    polyline(p, {{20, 18}, {20, 80}, {84, 80}});
    p.save();
    fillWithPen(p);
    p.setPen(Qt::NoPen);
    // The three bars share the baseline y = 74 (60 + 14, 46 + 28, 30 + 44), just above the axis at
    // 80.
    p.drawRoundedRect(QRectF(30, 60, 11, 14), 2, 2);
    p.drawRoundedRect(QRectF(47, 46, 11, 28), 2, 2);
    p.drawRoundedRect(QRectF(64, 30, 11, 44), 2, 2);
    p.restore();
    p.save();
    withWidth(p, 5);
    polyline(p, {{30, 44}, {46, 30}, {54, 36}, {70, 20}});
    polyline(p, {{62, 19}, {71, 19}, {71, 28}});
    p.restore();
}

void drawBubble(QPainter& p, const QColor&)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(16, 20, 68, 46), 12, 12);
    QPainterPath tail;
    tail.moveTo(27, 60);
    tail.lineTo(22, 84);
    tail.lineTo(46, 62);
    tail.closeSubpath();
    // United into one outline; drawn separately, the bubble's lower edge and the top of the tail
    // would cross each other.
    p.drawPath(body.united(tail));
    p.drawLine(QPointF(30, 36), QPointF(70, 36));
    p.drawLine(QPointF(30, 50), QPointF(56, 50));
}

void drawContacts(QPainter& p, const QColor&)
{
    p.drawRoundedRect(QRectF(30, 15, 52, 70), 8, 8);
    for (qreal rY : {30.0, 50.0, 70.0}) {
        p.drawLine(QPointF(20, rY), QPointF(34, rY));
    }
    p.drawEllipse(QPointF(56, 40), 9, 9);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this is the upper half of the ellipse: the shoulders.
    p.drawArc(QRectF(40, 56, 32, 26), 0, 180 * 16);
}

void drawPhone(QPainter& p, const QColor&)
{
    p.drawRoundedRect(QRectF(20, 14, 34, 72), 8, 8);
    p.drawLine(QPointF(32, 25), QPointF(42, 25));
    dot(p, QPointF(37, 75), 4);
    // Both arcs are centred on (60, 50), with radii 12 and 24, and run from -45 to 45 degrees, so
    // the waves open to the right.
    p.drawArc(QRectF(48, 38, 24, 24), -45 * 16, 90 * 16);
    p.drawArc(QRectF(36, 26, 48, 48), -45 * 16, 90 * 16);
}

void drawSliders(QPainter& p, const QColor&)
{
    const struct
    {
        qreal rY;
        qreal rKnob;
    } rows[] = {{28, 34}, {50, 66}, {72, 46}};
    for (const auto& row : rows) {
        p.drawLine(QPointF(16, row.rY), QPointF(84, row.rY));
        dot(p, QPointF(row.rKnob, row.rY), 9);
    }
}

void drawPlug(QPainter& p, const QColor&)
{
    // The prongs end at 26 + 28 = 54 and the socket begins at 66, which leaves a gap of 12.
    plug(p, 26);
    socket(p, 66);
}

void drawUnplug(QPainter& p, const QColor&)
{
    // Here the prongs end at 50 and the socket begins at 70; the wider gap of 20 makes room for
    // the two slanted strokes.
    plug(p, 22);
    socket(p, 70);
    p.save();
    withWidth(p, 5);
    p.drawLine(QPointF(56, 30), QPointF(62, 42));
    p.drawLine(QPointF(58, 58), QPointF(64, 70));
    p.restore();
}

void drawStarHash(QPainter& p, const QColor&)
{
    const QPointF star(31, 50);
    p.drawLine(star + QPointF(0, -14), star + QPointF(0, 14));
    p.drawLine(star + QPointF(-12, -7), star + QPointF(12, 7));
    p.drawLine(star + QPointF(-12, 7), star + QPointF(12, -7));
    p.drawLine(QPointF(63, 32), QPointF(59, 68));
    p.drawLine(QPointF(77, 32), QPointF(73, 68));
    p.drawLine(QPointF(52, 44), QPointF(84, 44));
    p.drawLine(QPointF(51, 57), QPointF(83, 57));
}

void drawReceipt(QPainter& p, const QColor&)
{
    QPainterPath paper;
    paper.moveTo(26, 14);
    paper.lineTo(74, 14);
    paper.lineTo(74, 86);
    const qreal rTeeth[] = {68, 62, 56, 50, 44, 38, 32, 26};
    // Zigzags leftwards from (74, 86): even steps go up to 80, odd ones down to 86. The eighth
    // ends at (26, 86), so closing the path draws the left edge. The count must match rTeeth.
    for (int n = 0; n < 8; ++n) {
        paper.lineTo(rTeeth[n], n % 2 == 0 ? 80 : 86);
    }
    paper.closeSubpath();
    p.drawPath(paper);
    p.drawLine(QPointF(37, 30), QPointF(63, 30));
    p.drawLine(QPointF(37, 44), QPointF(63, 44));
    p.drawLine(QPointF(37, 58), QPointF(50, 58));
    dot(p, QPointF(62, 60), 5);
}

void drawKeypad(QPainter& p, const QColor&)
{
    for (qreal rY : {26.0, 50.0, 74.0}) {
        for (qreal rX : {26.0, 50.0, 74.0}) {
            // The exact comparison works because both sides are the same literals. The one open
            // ring keeps the grid from looking the same when mirrored.
            if (rX == 26.0 && rY == 26.0) {
                p.drawEllipse(QPointF(rX, rY), 8, 8);
            } else {
                dot(p, QPointF(rX, rY), 6.5);
            }
        }
    }
}

void drawList(QPainter& p, const QColor&)
{
    const qreal rEnds[] = {82, 72, 62};
    const qreal rRows[] = {28, 50, 72};
    for (int n = 0; n < 3; ++n) {
        dot(p, QPointF(22, rRows[n]), 6);
        p.drawLine(QPointF(38, rRows[n]), QPointF(rEnds[n], rRows[n]));
    }
}

void drawQuestion(QPainter& p, const QColor&)
{
    QPainterPath mark;
    mark.moveTo(33, 36);
    mark.cubicTo(33, 14, 67, 14, 67, 35);
    mark.cubicTo(67, 50, 50, 50, 50, 62);
    // Not restored here: the dot takes only the pen's colour, and nothing else is drawn after it.
    withWidth(p, 9);
    p.drawPath(mark);
    dot(p, QPointF(50, 79), 6);
}

void drawCart(QPainter& p, const QColor&)
{
    polyline(p, {{12, 22}, {24, 22}, {34, 62}, {76, 62}});
    polyline(p, {{27, 34}, {84, 34}, {77, 54}, {32, 54}});
    p.drawEllipse(QPointF(40, 76), 6, 6);
    p.drawEllipse(QPointF(70, 76), 6, 6);
}

void drawGauge(QPainter& p, const QColor&)
{
    // Starts 20 degrees below three o'clock and sweeps 220 counter-clockwise over the top, which
    // leaves the dial open at the bottom.
    p.drawArc(QRectF(16, 26, 68, 68), -20 * 16, 220 * 16);
    for (int nTick = 0; nTick < 3; ++nTick) {
        // Gives x = 28, 50 and 72; the middle tick sits higher, to follow the arc.
        const qreal rX = 28 + nTick * 22;
        dot(p, QPointF(rX, nTick == 1 ? 38 : 46), 3);
    }
    p.drawLine(QPointF(50, 60), QPointF(68, 38));
    dot(p, QPointF(50, 60), 7);
}

void drawEnvelope(QPainter& p, const QColor& tile)
{
    p.drawRoundedRect(QRectF(14, 28, 66, 46), 6, 6);
    polyline(p, {{17, 32}, {47, 56}, {77, 32}});
    // A disc of radius 14 in the tile colour cuts the envelope's corner away, which leaves a ring
    // of 5 around the dot of radius 9. With a transparent tile it paints nothing and the corner
    // stays.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawEllipse(QPointF(80, 28), 14, 14);
    p.restore();
    dot(p, QPointF(80, 28), 9);
}

void drawPie(QPainter& p, const QColor&)
{
    const QPointF centre(45, 55);
    const QRectF disc(centre.x() - 30, centre.y() - 30, 60, 60);
    QPainterPath rest;
    rest.moveTo(centre);
    // From twelve o'clock counter-clockwise through 270 degrees, which leaves out the upper right
    // quarter. The slice below fills that quarter, moved by (8, -8).
    rest.arcTo(disc, 90, 270);
    rest.closeSubpath();
    p.drawPath(rest);
    QPainterPath slice;
    slice.moveTo(centre + QPointF(8, -8));
    slice.arcTo(disc.translated(8, -8), 0, 90);
    slice.closeSubpath();
    p.save();
    fillWithPen(p);
    p.drawPath(slice);
    p.restore();
}

void drawCoins(QPainter& p, const QColor& tile)
{
    const QPointF centres[] = {{44, 70}, {50, 53}, {56, 36}};
    // Drawn from the bottom coin up: each one's fill hides the part of the coin below that it
    // overlaps. With a transparent tile those outlines show through.
    for (const QPointF& centre : centres) {
        p.save();
        p.setBrush(tile);
        p.drawEllipse(centre, 24, 10);
        p.restore();
    }
}

void drawSimPlus(QPainter& p, const QColor&)
{
    // The first point is repeated at the end because a polyline does not close itself.
    polyline(p, {{26, 14}, {60, 14}, {74, 28}, {74, 86}, {26, 86}, {26, 14}});
    p.drawLine(QPointF(50, 40), QPointF(50, 68));
    p.drawLine(QPointF(36, 54), QPointF(64, 54));
}

void drawBox(QPainter& p, const QColor&)
{
    p.drawRect(QRectF(18, 40, 46, 44));
    polyline(p, {{18, 40}, {36, 22}, {82, 22}, {64, 40}});
    polyline(p, {{82, 22}, {82, 66}, {64, 84}});
    p.drawLine(QPointF(41, 40), QPointF(59, 22));
}

void drawChevrons(QPainter& p, const QColor&)
{
    withWidth(p, 11);
    polyline(p, {{24, 24}, {48, 50}, {24, 76}});
    polyline(p, {{52, 24}, {76, 50}, {52, 76}});
}

} // namespace art
