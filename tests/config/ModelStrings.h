// SPDX-License-Identifier: BSD-3-Clause
// Compact text forms of the configuration model, so a test row states a whole
// expected model in a few readable strings.
#pragma once

#include <QString>
#include <QStringList>

class MainToolbarConfigParse;

namespace modelstrings {

// "resId|cmd|module|type|infixpos|icon|icon2|menu", one per tool item, in list order.
QStringList tools(const MainToolbarConfigParse& model);
// "resId|cmd|icon|type|plugin", one per menu entry, in list order.
QStringList menu(const MainToolbarConfigParse& model);
// "id=url", sorted by id.
QStringList commands(const MainToolbarConfigParse& model);
// toolbarblanksize, logolink, logourl, maininterface.
QStringList settings(const MainToolbarConfigParse& model);
// Every string the model holds, to search for text that must never get in.
QStringList allValues(const MainToolbarConfigParse& model);

} // namespace modelstrings
