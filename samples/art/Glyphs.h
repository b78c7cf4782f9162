// SPDX-License-Identifier: BSD-3-Clause
// The glyphs of the sample icons, each drawn in a 100 x 100 design space with the
// painter's pen. None is mirror-symmetric, so that a mirrored icon shows.
#pragma once

#include <QColor>

class QPainter;

namespace art {

void drawHouse(QPainter& p, const QColor& tile);
void drawChart(QPainter& p, const QColor& tile);
void drawBubble(QPainter& p, const QColor& tile);
void drawContacts(QPainter& p, const QColor& tile);
void drawPhone(QPainter& p, const QColor& tile);
void drawSliders(QPainter& p, const QColor& tile);
void drawPlug(QPainter& p, const QColor& tile);
void drawUnplug(QPainter& p, const QColor& tile);
void drawStarHash(QPainter& p, const QColor& tile);
void drawReceipt(QPainter& p, const QColor& tile);
void drawKeypad(QPainter& p, const QColor& tile);
void drawList(QPainter& p, const QColor& tile);
void drawQuestion(QPainter& p, const QColor& tile);
void drawCart(QPainter& p, const QColor& tile);
void drawGauge(QPainter& p, const QColor& tile);
void drawEnvelope(QPainter& p, const QColor& tile);
void drawPie(QPainter& p, const QColor& tile);
void drawCoins(QPainter& p, const QColor& tile);
void drawSimPlus(QPainter& p, const QColor& tile);
void drawBox(QPainter& p, const QColor& tile);
void drawChevrons(QPainter& p, const QColor& tile);

} // namespace art
