// SPDX-License-Identifier: BSD-3-Clause
// The host's main frame: the toolbar plug-in's window in a band across the top,
// the UI plug-ins' pages below it.
#pragma once

#include <QRect>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

namespace dashboard {

class MainFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 56;

    explicit MainFrame(QWidget* pPages, QWidget* pParent = nullptr);

    // Where the toolbar window goes: the full width at the top.
    QRect toolbarRect() const;

Q_SIGNALS:
    void toolbarRectChanged(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
};

} // namespace dashboard
