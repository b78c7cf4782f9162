// SPDX-License-Identifier: BSD-3-Clause
// Output of the tool, always UTF-8 whatever the locale, so that values written in
// the file come out as they are.
#pragma once

#include <QString>

void printOut(const QString& strText);
void printErr(const QString& strText);
