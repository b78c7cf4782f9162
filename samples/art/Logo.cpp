// SPDX-License-Identifier: BSD-3-Clause
#include "Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {

// Paints the logo into a transparent image of fixed size, in pixels. renderLogo has drawEmblem
// paint the disc at the left, then collects the strokes of the whole word in one path and draws
// them with a single pen. letter() adds one character to that path and returns its width, from
// which renderLogo finds the next left edge.
constexpr int kWidth = 324;
constexpr int kHeight = 94;
constexpr qreal kCapTop = 28;
constexpr qreal kCapHeight = 38;
constexpr qreal kLetterGap = 11;

// One letter's strokes with its left edge at rX; returns its width.
qreal letter(QPainterPath& path, char c, qreal rX)
{
    const qreal rTop = kCapTop;
    const qreal rBottom = kCapTop + kCapHeight;
    switch (c) {
    case 'Z':
        path.moveTo(rX, rTop);
        path.lineTo(rX + 28, rTop);
        path.lineTo(rX, rBottom);
        path.lineTo(rX + 28, rBottom);
        return 28;
    case 'O':
        path.addEllipse(QRectF(rX, rTop, 34, kCapHeight));
        return 34;
    case 'D':
        path.moveTo(rX, rTop);
        path.lineTo(rX, rBottom);
        path.lineTo(rX + 12, rBottom);
        // The curve's furthest point is at rX + 12 + 0.75 * 24 = rX + 30, the width returned.
        path.cubicTo(rX + 36, rBottom, rX + 36, rTop, rX + 12, rTop);
        path.closeSubpath();
        return 30;
    case 'I':
        path.moveTo(rX, rTop);
        path.lineTo(rX, rBottom);
        // A single vertical stroke has no width of its own; only the letter gap moves the next
        // letter on.
        return 0;
    case 'A':
        path.moveTo(rX, rBottom);
        path.lineTo(rX + 16, rTop);
        path.lineTo(rX + 32, rBottom);
        path.moveTo(rX + 7, rBottom - 12);
        path.lineTo(rX + 25, rBottom - 12);
        return 32;
    default:
        return 0;
    }
}

void drawEmblem(QPainter& painter)
{
    const QRectF disc(6, 7, 80, 80);
    QLinearGradient fill(disc.topLeft(), disc.bottomRight());
    fill.setColorAt(0.0, QColor(0x3d, 0x8b, 0xfd));
    fill.setColorAt(1.0, QColor(0x17, 0x4a, 0xb0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(disc);

    const QPointF source(30, 64);
    painter.setBrush(Qt::white);
    painter.drawEllipse(source, 7, 7);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    for (qreal rRadius : {20.0, 33.0, 46.0}) {
        const QRectF ring(source.x() - rRadius, source.y() - rRadius, 2 * rRadius, 2 * rRadius);
        // Quarter rings up and to the right of the source, 5 degrees short at each end to leave
        // room for the round caps.
        painter.drawArc(ring, 5 * 16, 80 * 16);
    }
}

} // namespace

QImage renderLogo()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawEmblem(painter);

    QPainterPath word;
    qreal rX = 102;
    for (char c : {'Z', 'O', 'D', 'I', 'Z', 'A'}) {
        // The left edges come to 102, 141, 186, 227, 238 and 277. The last letter ends at 309,
        // plus half the pen, inside kWidth; a longer word needs a wider image.
        rX += letter(word, c, rX) + kLetterGap;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x1c, 0x2b, 0x4a), 7.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(word);
    return image;
}

} // namespace art
