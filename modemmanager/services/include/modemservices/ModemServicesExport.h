// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QtGlobal>

#if defined(MM_SERVICES_LIBRARY)
// Exports the symbols while the library itself is built; its users import them.
#define MM_SERVICES_EXPORT Q_DECL_EXPORT
#else
#define MM_SERVICES_EXPORT Q_DECL_IMPORT
#endif
