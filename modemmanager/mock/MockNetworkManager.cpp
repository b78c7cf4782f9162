// SPDX-License-Identifier: BSD-3-Clause
#include "MockNetworkManager.h"

#include "MockModemManager.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

namespace mmmock {
namespace {

const QLatin1String kManagerPath("/org/freedesktop/NetworkManager");

} // namespace

MockNetworkManager::~MockNetworkManager()
{
    stop();
}

QString MockNetworkManager::templatePath()
{
    return QStringLiteral(MTB_NM_MOCK_TEMPLATE);
}

bool MockNetworkManager::start(const QString& strBusAddress, const QByteArray& baParameters,
                               QString* pError)
{
    return m_mock.start(templatePath(), strBusAddress, baParameters, pError);
}

void MockNetworkManager::stop()
{
    m_mock.stop();
}

QDBusMessage MockNetworkManager::call(const QString& strMethod, const QVariantList& listArguments)
{
    return m_mock.call(kManagerPath, strMethod, listArguments, QDBus::Block, &m_strError);
}

QString MockNetworkManager::addGsmConnection(const QString& strName, const QString& strApn,
                                             quint64 nTimestamp)
{
    const QDBusMessage reply =
        call(QStringLiteral("AddGsmConnection"), {strName, strApn, nTimestamp});
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusObjectPath>().path();
}

bool MockNetworkManager::failNextActivation(unsigned int nReason)
{
    call(QStringLiteral("FailNextActivation"), {nReason});
    return m_strError.isEmpty();
}

bool MockNetworkManager::failNextCall(const QString& strMethod, const QString& strError,
                                      const QString& strText)
{
    call(QStringLiteral("FailNextCall"), {strMethod, strError, strText});
    return m_strError.isEmpty();
}

bool MockNetworkManager::setModemManaged(bool bManaged)
{
    call(QStringLiteral("SetModemManaged"), {bManaged});
    return m_strError.isEmpty();
}

bool MockNetworkManager::setRawDeviceProperty(const QString& strName, const QVariant& value)
{
    call(QStringLiteral("SetRawDeviceProperty"),
         {strName, QVariant::fromValue(QDBusVariant(value))});
    return m_strError.isEmpty();
}

QList<QVariantList> MockNetworkManager::calls(const QString& strMethod)
{
    const QDBusMessage reply = call(QStringLiteral("GetCalls"), {strMethod});
    if (!m_strError.isEmpty()) {
        return {};
    }
    return decodeCalls(reply, &m_strError);
}

bool MockNetworkManager::clearCalls()
{
    call(QStringLiteral("ClearCalls"), {});
    return m_strError.isEmpty();
}

} // namespace mmmock
