// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QtGlobal>

#if defined(MM_DEVSRV_LIBRARY)
// Defined while the library itself is built; its users import instead.
#define MM_DEVSRV_EXPORT Q_DECL_EXPORT
#else
#define MM_DEVSRV_EXPORT Q_DECL_IMPORT
#endif
