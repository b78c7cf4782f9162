// SPDX-License-Identifier: BSD-3-Clause
#include "MainFrame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace dashboard {

MainFrame::MainFrame(QWidget* pPages, QWidget* pParent)
    : QWidget(pParent)
{
    setObjectName(QStringLiteral("mainFrame"));
    auto* pLayout = new QVBoxLayout(this);
    // The band above the pages belongs to the toolbar window, which the plug-in
    // places itself.
    pLayout->setContentsMargins(0, kToolbarHeight, 0, 0);
    pLayout->addWidget(pPages);
    // The toolbar's band stays; the pages may give their height to the docks below on
    // a small screen.
    pPages->setMinimumHeight(0);
    pPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    setMinimumSize(320, kToolbarHeight);
}

QRect MainFrame::toolbarRect() const
{
    return QRect(0, 0, width(), kToolbarHeight);
}

void MainFrame::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    Q_EMIT toolbarRectChanged(toolbarRect());
}

void MainFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect band = toolbarRect();
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0.0, QColor(0xfb, 0xfc, 0xfe));
    gradient.setColorAt(1.0, QColor(0xe9, 0xee, 0xf5));
    painter.fillRect(band, gradient);
    painter.fillRect(QRect(0, kToolbarHeight, width(), height() - kToolbarHeight), Qt::white);
    painter.setPen(QColor(0xc8, 0xd1, 0xdc));
    painter.drawLine(0, kToolbarHeight - 1, width(), kToolbarHeight - 1);
}

} // namespace dashboard
