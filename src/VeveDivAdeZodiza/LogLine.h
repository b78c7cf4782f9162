// SPDX-License-Identifier: BSD-3-Clause
// Helpers for the plug-in's log lines. Lines are printf-style through Qt's message
// functions; a timed line puts the local time first ("hh:mm:ss:zzz", 8-bit text).
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

namespace mtb {

QByteArray timeStamp();

// Source paths named by the log lines of each component.
inline constexpr const char kSrcPlugin[] = "src/VeveDivAdeZodiza/MainToolBarUIPlugin";
inline constexpr const char kSrcService[] = "src/VeveDivAdeZodiza/MainToolBarService";
inline constexpr const char kSrcMainToolBar[] = "src/VeveDivAdeZodiza/MainToolBar";
inline constexpr const char kSrcConfigParse[] = "src/VeveDivAdeZodiza/MainToolbarConfigParse";

} // namespace mtb

Q_DECLARE_LOGGING_CATEGORY(lcPlugin)
Q_DECLARE_LOGGING_CATEGORY(lcService)
Q_DECLARE_LOGGING_CATEGORY(lcToolBar)
Q_DECLARE_LOGGING_CATEGORY(lcConfig)

// The time stamp lives until the end of the full expression that logs it.
#define MTB_TIME (mtb::timeStamp().constData())

namespace mtb {

// A text as Qt's debug stream has always shown a string: in double quotes, followed
// by the stream's separating blank. Composed by hand so that every Qt version writes
// the same line.
QString streamed(const QString& strText);

} // namespace mtb
