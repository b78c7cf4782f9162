// SPDX-License-Identifier: BSD-3-Clause
// The stable code of every kind of finding; README.md lists them with what the reader
// does. A code, once given, keeps its meaning: new kinds get new numbers.
#pragma once

#include <QLatin1String>

namespace codes {

inline const QLatin1String kReadingError("MTB001");
inline const QLatin1String kErrorPastReading("MTB002");
inline const QLatin1String kCommonAfterCustomize("MTB003");
inline const QLatin1String kSectionNeverRead("MTB004");
inline const QLatin1String kNameOnOtherElement("MTB005");
inline const QLatin1String kToolBarSkipped("MTB006");
inline const QLatin1String kMenuSkipped("MTB007");
inline const QLatin1String kRemovesNothing("MTB008");
inline const QLatin1String kBlanksAroundId("MTB009");
inline const QLatin1String kUnknownCommand("MTB010");
inline const QLatin1String kMapKeyInMenu("MTB011");
inline const QLatin1String kMissingImage("MTB012");
inline const QLatin1String kNoSuchSection("MTB013");
inline const QLatin1String kUnknownElement("MTB014");
inline const QLatin1String kMisplacedElement("MTB015");
inline const QLatin1String kUnknownAttribute("MTB016");
inline const QLatin1String kIgnoredAction("MTB017");
inline const QLatin1String kNoSuchInfixButton("MTB018");
inline const QLatin1String kNoSuchMainInterface("MTB019");
inline const QLatin1String kNoSuchDropDown("MTB020");
inline const QLatin1String kNoSuchModule("MTB021");
inline const QLatin1String kUnknownType("MTB022");
inline const QLatin1String kBadSettingValue("MTB023");
inline const QLatin1String kNoTranslation("MTB024");
inline const QLatin1String kAddressOpenedOtherwise("MTB025");
inline const QLatin1String kEncodingError("MTB026");
inline const QLatin1String kUnclosedElement("MTB027");
inline const QLatin1String kUnreadableInput("MTB028");

} // namespace codes
