// SPDX-License-Identifier: BSD-3-Clause
// The home page's body on a real modem: what ModemManager reports of it, kept current.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

namespace mm {
struct ModemSnapshot;
}

namespace dashboard {

class ModemHomePage : public QWidget
{
    Q_OBJECT
public:
    explicit ModemHomePage(QWidget* pParent = nullptr);

    // The text a field shows now ("manufacturer", "model", "operator", "operatorId",
    // "registration", "technology", "signal", "imsi", "number", "connection", "ip").
    QString field(const QString& strKey) const;

public Q_SLOTS:
    void showModem(const mm::ModemSnapshot& modem);

private:
    void setField(const QString& strKey, const QString& strText);

    QHash<QString, QLabel*> m_hashFields;
};

// Words for ModemManager's values, as the page shows them.
QString registrationText(unsigned int nRegistrationState);
QString accessTechnologyText(unsigned int nAccessTechnologies);
QString modemStateText(int nState);

} // namespace dashboard
