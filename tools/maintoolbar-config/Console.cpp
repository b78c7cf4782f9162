// SPDX-License-Identifier: BSD-3-Clause
#include "Console.h"

#include <QByteArray>

#include <cstdio>

namespace {

void print(std::FILE* pStream, const QString& strText)
{
    const QByteArray baText = strText.toUtf8();
    std::fwrite(baText.constData(), 1, static_cast<std::size_t>(baText.size()), pStream);
    // Flushed at each call, so that output and errors sent to one terminal or file appear in the
    // order they were printed.
    std::fflush(pStream);
}

} // namespace

void printOut(const QString& strText)
{
    print(stdout, strText);
}

void printErr(const QString& strText)
{
    print(stderr, strText);
}
