// SPDX-License-Identifier: BSD-3-Clause
// Arbitrary bytes as the provider database, looked up for an operator id and name the
// input chooses. Input layout: byte 0 picks the operator id (from a few, one bad), byte
// 1 the operator name, then the file.
//
// Besides crashes and sanitizer reports, the run checks what must hold for any file:
// a reading that stopped at an XML error yields no access point at all, a bad operator
// id none either, and every access point has a value and a name.
#include <modemservices/ProviderDatabase.h>

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* pWhat, const QString& strDetail = QString())
{
    std::fprintf(stderr, "fuzz_providers: invariant broken: %s %s\n", pWhat,
                 strDetail.toLocal8Bit().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 2) {
        return 0;
    }
    static const char* const kIds[] = {"26201", "310410", "26207", "2620x"};
    static const char* const kNames[] = {"", "Quillnet", "Featherfone", "QUILLNET "};
    const QString strId = QLatin1String(kIds[pData[0] % 4]);
    const QString strName = QLatin1String(kNames[pData[1] % 4]);
    const QByteArray baFile(reinterpret_cast<const char*>(pData + 2), int(nSize - 2));
    QBuffer buffer;
    buffer.setData(baFile);
    buffer.open(QIODevice::ReadOnly);
    const mm::ProviderMatch match =
        mm::ProviderDatabase::lookupIn(buffer, QStringLiteral("fuzz.xml"), strId, strName);
    const bool bStopped =
        !match.listProblems.isEmpty() &&
        match.listProblems.constFirst().endsWith(QLatin1String("no APN taken from it"));
    if (bStopped && (!match.listApns.isEmpty() || !match.strProvider.isEmpty())) {
        fail("access points taken from a file the reader stopped in");
    }
    if (!mm::ProviderDatabase::isOperatorId(strId) && !match.listApns.isEmpty()) {
        fail("access points for a bad operator id");
    }
    for (const mm::ProviderApn& apn : match.listApns) {
        if (apn.strApn.isEmpty() || apn.strName.isEmpty()) {
            fail("an access point without a value or name");
        }
    }
    return 0;
}
