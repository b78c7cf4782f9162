// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QtGlobal>

#if defined(HOST_CORE_LIBRARY)
// The library's own build exports these symbols; code including its headers imports them.
#define HOST_CORE_EXPORT Q_DECL_EXPORT
#else
#define HOST_CORE_EXPORT Q_DECL_IMPORT
#endif
