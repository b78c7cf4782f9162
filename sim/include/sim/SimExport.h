// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QtGlobal>

#if defined(HOST_CORE_LIBRARY)
// Each library defines its own macro while being built, so it exports its symbols and every other
// includer imports them.
#define SIM_CORE_EXPORT Q_DECL_EXPORT
#else
#define SIM_CORE_EXPORT Q_DECL_IMPORT
#endif

#if defined(VELT_DEVSRV_LIBRARY)
#define SIM_DEVSRV_EXPORT Q_DECL_EXPORT
#else
#define SIM_DEVSRV_EXPORT Q_DECL_IMPORT
#endif

#if defined(SIM_PLUGINS_LIBRARY)
#define SIM_PLUGINS_EXPORT Q_DECL_EXPORT
#else
#define SIM_PLUGINS_EXPORT Q_DECL_IMPORT
#endif
