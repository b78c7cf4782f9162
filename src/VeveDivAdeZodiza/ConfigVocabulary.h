// SPDX-License-Identifier: BSD-3-Clause
// The names of Config.xml: its elements, their attributes and the values the reader
// compares, with where each element is read. The reader, the configuration tool's
// checks and the schema test take them from here, so that they cannot drift apart.
#pragma once

#include <QLatin1String>

#include <vector>

namespace mtb::config {

// Elements. The reader never looks at the top element's name: the sample names it
// "xframeconfig", older files "config".
inline const QLatin1String kXFrameConfig("xframeconfig");
inline const QLatin1String kOlderTop("config");
inline const QLatin1String kFunction("function");
inline const QLatin1String kToolBarBlankSize("toolbarblanksize");
inline const QLatin1String kLogoLink("logolink");
inline const QLatin1String kLogoUrl("logourl");
inline const QLatin1String kMainInterface("maininterface");
inline const QLatin1String kToolBar("toolbar");
inline const QLatin1String kCommandMap("commandmap");
inline const QLatin1String kCustomize("customize");
inline const QLatin1String kMenu("menu");
inline const QLatin1String kPopupMenu("popupmenu");
inline const QLatin1String kItem("item");

// Attributes.
inline const QLatin1String kAttrName("name");
inline const QLatin1String kAttrParent("parent");
inline const QLatin1String kAttrAction("action");
inline const QLatin1String kAttrType("type");
inline const QLatin1String kAttrModule("module");
inline const QLatin1String kAttrInfixPos("infixpos");
inline const QLatin1String kAttrIcon("icon");
inline const QLatin1String kAttrIcon2("icon2");
inline const QLatin1String kAttrId("id");
inline const QLatin1String kAttrMenu("menu");
inline const QLatin1String kAttrUrl("url");

// Values, compared exactly.
inline const QLatin1String kXFrame("xframe"); // the tool bar and menu that are read
inline const QLatin1String kActionAdd("add"); // section items and menu entries
inline const QLatin1String kActionRem("rem"); // section items
inline const QLatin1String kTypeButton("BUTTON");
inline const QLatin1String kTypeDropDown("DROPDOWNWHOLE");
inline const QLatin1String kUssdMenu("ussdmenu"); // the one pop-up menu read
// The plug-in the entries of the "xframe" menu belong to.
inline const QLatin1String kXFramePlugin("XFramePlugin");

// The settings of <function>, each read as its element's text.
inline const QLatin1String kSettings[] = {kToolBarBlankSize, kLogoLink, kLogoUrl, kMainInterface};

// The attributes read on an <item>, which depend on where it stands.
inline const std::vector<QLatin1String> kCommonToolItemAttributes{
    kAttrType, kAttrModule, kAttrInfixPos, kAttrIcon, kAttrIcon2, kAttrId, kAttrMenu};
inline const std::vector<QLatin1String> kSectionToolItemAttributes{
    kAttrAction, kAttrType, kAttrModule, kAttrInfixPos, kAttrIcon, kAttrIcon2, kAttrId, kAttrMenu};
inline const std::vector<QLatin1String> kCommandMapItemAttributes{kAttrId, kAttrUrl};
inline const std::vector<QLatin1String> kMenuEntryAttributes{kAttrAction, kAttrType, kAttrId,
                                                             kAttrIcon};

// An element that the reader looks for: the elements it is read inside (the top
// element stands as kXFrameConfig, whatever its name) and the attributes read on it.
// An <item>'s attributes are in the lists above.
struct ElementWords
{
    QLatin1String name;
    std::vector<QLatin1String> parents;
    std::vector<QLatin1String> attributes;
};

inline const std::vector<ElementWords>& elementWords()
{
    static const std::vector<ElementWords> table{
        {kFunction, {kXFrameConfig, kCustomize}, {}},
        {kToolBarBlankSize, {kFunction}, {}},
        {kLogoLink, {kFunction}, {}},
        {kLogoUrl, {kFunction}, {}},
        {kMainInterface, {kFunction}, {}},
        {kToolBar, {kXFrameConfig, kCustomize}, {kAttrName}},
        {kCommandMap, {kXFrameConfig, kCustomize}, {}},
        {kCustomize, {kXFrameConfig}, {kAttrName}},
        {kMenu, {kCustomize}, {kAttrName}},
        {kPopupMenu, {kMenu}, {kAttrParent}},
        {kItem, {kToolBar, kCommandMap, kPopupMenu}, {}},
    };
    return table;
}

} // namespace mtb::config
