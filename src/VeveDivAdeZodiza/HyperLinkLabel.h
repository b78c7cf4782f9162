// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QLabel>

// The operator logo; a press opens the configured logo link when it is enabled.
class HyperLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HyperLinkLabel(QWidget* pParent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
