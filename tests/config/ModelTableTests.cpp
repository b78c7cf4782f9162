// SPDX-License-Identifier: BSD-3-Clause
#include "ConfigParseTest.h"
#include "ModelStrings.h"

#include <FixtureRoot.h>
#include <MainToolbarConfigParse.h>
#include <sim/SimDeviceService.h>

#include <QtTest>

using sim::DevFn;
using sim::SimDeviceService;

namespace {

// Compares whole parsed models with expected tables, one fixture file to a row. A data function
// calls addModelColumns, starts a row with row() or failingDeviceRow(), and streams the expected
// settings, tools, menu and commands in that order. The matching test then calls verifyModelRow,
// which installs the fixture, sets up the device service, constructs the model and compares it
// with the row. The expected strings use the formats of the modelstrings functions.
const QByteArray kQuillnet("Quillnet_C54");
const QStringList kNone;
// The settings of a model that has read none: three single blanks and an empty string. A row
// expects them wherever its fixture sets nothing.
const QStringList kInitialSettings{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                   QString()};
// An item many fixtures share: id IDS_A, command 43016, module M, icon a, other fields empty.
const QString kA = QStringLiteral("IDS_A|43016|M|||a||");

// Takes the values in the order modelstrings::settings returns them. The input is decoded as
// UTF-8, which the encoding rows rely on for their byte escapes.
QStringList settings(const char* pszBlank, const char* pszLink, const char* pszUrl,
                     const char* pszMain)
{
    return {QString::fromUtf8(pszBlank), QString::fromUtf8(pszLink), QString::fromUtf8(pszUrl),
            QString::fromUtf8(pszMain)};
}

// A row whose device service reports strName; its model columns follow.
QTestData& row(const char* pszTag, const char* pszFixture, const QByteArray& baName = kQuillnet)
{
    // Fills the first three columns and returns the open row, so the caller must stream the
    // remaining four; the final false means the device service works.
    return QTest::newRow(pszTag) << QString::fromLatin1(pszFixture) << baName << false;
}

// A row whose device service fails to report a name (although one is set).
QTestData& failingDeviceRow(const char* pszTag, const char* pszFixture, const QByteArray& baName)
{
    return QTest::newRow(pszTag) << QString::fromLatin1(pszFixture) << baName << true;
}

} // namespace

// The order and types have to match what the row helpers and their callers stream, and the names
// have to match the QFETCH lines of verifyModelRow.
void ConfigParseTest::addModelColumns()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("deviceFails");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QStringList>("commands");
}

void ConfigParseTest::verifyModelRow()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, name);
    QFETCH(bool, deviceFails);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, tools);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, commands);

    testsupport::FixtureRoot root;
    QVERIFY(root.copyConfig(fixturePath(fixture)));
    // The name is set even for a failing device, so a model that took it in spite of the failure
    // would be caught.
    SimDeviceService::setCustomizeName(name);
    if (deviceFails) {
        SimDeviceService::setResult(DevFn::GetCustomizeName, 1);
    }

    // The constructor asks for the name and reads the file, so the fixture and the device service
    // have to be ready by now.
    const MainToolbarConfigParse model;
    // A failing device service gives the name "common", which then picks the section like any
    // other name.
    QCOMPARE(model.m_strOperatorName,
             deviceFails ? QStringLiteral("common") : QString::fromLocal8Bit(name));
    // The fetched settings, tools, menu and commands are local variables here; the model's side
    // comes from the modelstrings functions of the same names.
    QCOMPARE(modelstrings::settings(model), settings);
    QCOMPARE(modelstrings::tools(model), tools);
    QCOMPARE(modelstrings::menu(model), menu);
    QCOMPARE(modelstrings::commands(model), commands);
}

void ConfigParseTest::sectionChoice_data()
{
    addModelColumns();
    row("no section", "no_section.xml")
        << settings("12", "true", " ", "")
        << QStringList{QStringLiteral("IDS_CONNECT|43016|XFramePlugin|BUTTON||connect|connect_hi|"),
                       QStringLiteral(
                           "IDS_XFRAME_USSD||XFramePlugin|DROPDOWNWHOLE||ussd||ussdmenu")}
        << kNone << QStringList{QStringLiteral("43022=http://mail.example")};
    // No section matches, so the item from outside the sections is all that remains.
    row("sections with other names only", "sections_other_names.xml")
        << kInitialSettings << QStringList{kA} << kNone << kNone;
    row("chosen section first of two", "two_sections_chosen_first.xml")
        << settings(" ", " ", "http://quillnet.example", "")
        << QStringList{kA, QStringLiteral("IDS_Q|43022|M|||q||")} << kNone << kNone;
    // Expects the same model as the row above: the place of the chosen section in the file must
    // not matter.
    row("chosen section second of two", "two_sections_chosen_second.xml")
        << settings(" ", " ", "http://quillnet.example", "")
        << QStringList{kA, QStringLiteral("IDS_Q|43022|M|||q||")} << kNone << kNone;
    // The same file as two rows earlier under another name: the item and the logo URL both change
    // to the other section's.
    row("other name picks the second section", "two_sections_chosen_first.xml", "Brasko_C123")
        << settings(" ", " ", "http://brasko.example", "")
        << QStringList{kA, QStringLiteral("IDS_B|43023|M|||b||")} << kNone << kNone;
    row("two sections of the same name: first only", "same_name_twice.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_Q1|43022|M|||q1||")} << kNone
        << kNone;
    // Brasko_C123 has a section of its own in this fixture, as the next row shows, so IDS_C proves
    // that the reported name was not used.
    failingDeviceRow("device fails: section common", "section_named_common.xml", "Brasko_C123")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_C|43022|M|||c||")} << kNone
        << kNone;
    row("device name picks its section", "section_named_common.xml", "Brasko_C123")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_B|43023|M|||b||")} << kNone
        << kNone;
    // An empty name does not mean "no section": the item IDS_B is expected beside the common one.
    row("empty name: first section applies", "empty_name.xml", "")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_B|43023|M|||b||")} << kNone
        << kNone;
    row("empty name: section starts inside the first element", "empty_name_element_first.xml", "")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_B|43023|M|||b||")} << kNone
        << kNone;
    row("common elements after customize: section found", "common_after_customize.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_Q|43022|M|||q||")} << kNone
        << kNone;
    // The same fixture with a name that matches no section: IDS_Q is gone and the common item
    // stays.
    row("common elements after customize: no section", "common_after_customize.xml", "Nobody")
        << kInitialSettings << QStringList{kA} << kNone << kNone;
    row("tool bars named otherwise", "toolbar_other_names.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_Q|43023|M|||q||")} << kNone
        << kNone;
}

void ConfigParseTest::sectionChoice()
{
    verifyModelRow();
}

void ConfigParseTest::toolItemEdits_data()
{
    addModelColumns();
    // Items A, B and C are read, B is removed, D and G are added, G is removed, a rem without a
    // match changes nothing, and E is added: A, C, D and E remain. IDS_D fills all eight fields,
    // so a swapped field would show.
    row("add and rem in document order", "add_rem_order.xml")
        << kInitialSettings
        << QStringList{kA, QStringLiteral("IDS_C|43023|M|||c||"),
                       QStringLiteral("IDS_D|43035|N|BUTTON|Home|d|d2|m"),
                       QStringLiteral("IDS_E|43047|N|||e||")}
        << kNone << kNone;
    // A missing id is matched as an empty one, and one rem takes one item: n2 stays in the list
    // with an empty first field.
    row("rem without id removes the first item without id", "rem_without_id.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("|43023|M|||n2||")} << kNone << kNone;
    // The a2 entry with the same id survives, so a rem must not clear all items of that id.
    row("rem removes the first of duplicate ids", "duplicate_ids.xml")
        << kInitialSettings
        << QStringList{QStringLiteral("IDS_A|43022|M|||a2||"),
                       QStringLiteral("IDS_B|43023|M|||b||")}
        << kNone << kNone;
    // Outside a section a rem removes nothing and is itself stored, so IDS_A is in the list twice.
    row("rem in the common tool bar is an item", "rem_in_common.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_A|43022|M|||r||")} << kNone
        << kNone;
    row("other actions in the section are ignored", "item_action_ignored.xml")
        << kInitialSettings << QStringList{kA} << kNone << kNone;
}

void ConfigParseTest::toolItemEdits()
{
    verifyModelRow();
}

void ConfigParseTest::commandMapAndSettings_data()
{
    addModelColumns();
    // An id appears once with its last URL, and an id with an empty URL is still kept, giving
    // "43070=".
    row("later url wins", "commandmap_replace.xml")
        << kInitialSettings << kNone << kNone
        << QStringList{QStringLiteral("43022=http://third.example"),
                       QStringLiteral("43023=http://quillnet.example"), QStringLiteral("43070=")};
    row("later setting wins", "settings_replace.xml")
        << settings("4", "true", "http://second.example", "Home") << kNone << kNone << kNone;
    // Neither settings nor item fields nor the ids and URLs of the command map are trimmed, so the
    // blanks in these strings are part of the expectation.
    row("blanks stay in values", "blanks_kept.xml")
        << settings(" 8", " ", "  http://u.example ", "")
        << QStringList{QStringLiteral("IDS_A|43016 |M|||a||")} << kNone
        << QStringList{QStringLiteral(" 43022= http://x.example ")};
}

void ConfigParseTest::commandMapAndSettings()
{
    verifyModelRow();
}

void ConfigParseTest::menuEntries_data()
{
    addModelColumns();
    // Menu strings have their own field order: id, command, icon, type, plug-in. The type is empty
    // here.
    const QString strE1 = QStringLiteral("IDS_E1|43047|e1||XFramePlugin");
    // The tool item names ussdmenu in its last field, and the entries arrive in the separate menu
    // list. IDS_USSD_TOPUP shows that an entry may lack both icon and type.
    row("entries of the ussdmenu pop-up", "menu_entries.xml")
        << kInitialSettings
        << QStringList{QStringLiteral(
               "IDS_XFRAME_USSD||XFramePlugin|DROPDOWNWHOLE||ussd||ussdmenu")}
        << QStringList{QStringLiteral("IDS_USSD_BALANCE|43035|balance.png|MENUITEM|XFramePlugin"),
                       QStringLiteral("IDS_USSD_TOPUP|43047|||XFramePlugin")}
        << kNone;
    row("menu named otherwise before xframe", "menu_other_name_before_xframe.xml")
        << kInitialSettings << kNone << QStringList{strE1} << kNone;
    // Position matters for a menu with another name: in front of xframe it adds nothing, as in the
    // row above, but behind it IDS_E2 is expected too.
    row("menu named otherwise after xframe", "menu_other_name_after_xframe.xml")
        << kInitialSettings << kNone
        << QStringList{strE1, QStringLiteral("IDS_E2|43057|e2||XFramePlugin")} << kNone;
    row("popupmenu outside a menu", "popupmenu_outside_menu.xml")
        << kInitialSettings << kNone << QStringList{strE1} << kNone;
    row("popupmenu with another parent", "popupmenu_other_parent.xml")
        << kInitialSettings << kNone << QStringList{strE1} << kNone;
    // The rem leaves IDS_E1 in place and adds no entry of its own, unlike a rem in a tool bar
    // section, which does remove.
    row("entry rem neither adds nor removes", "menu_entry_rem.xml")
        << kInitialSettings << QStringList{QStringLiteral("IDS_E1|43016|M|||a||")}
        << QStringList{strE1} << kNone;
    // The setting is taken from the common part, but no menu entries are.
    row("menu in the common part", "menu_in_common.xml")
        << settings(" ", " ", " ", "Home") << kNone << kNone << kNone;
}

void ConfigParseTest::menuEntries()
{
    verifyModelRow();
}

// An error does not reset the model: these rows expect what had been read up to that point to
// stay.
void ConfigParseTest::readingErrors_data()
{
    addModelColumns();
    // The item that meets the child element is still stored, with the command id 430.
    row("child element in an item", "error_child_in_item.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_B|430|M|||b||")} << kNone
        << kNone;
    row("child element in a setting", "error_child_in_setting.xml")
        << settings("10", " ", "http://a", "") << kNone << kNone << kNone;
    row("child element in a rem", "error_child_in_rem.xml")
        << kInitialSettings << QStringList{QStringLiteral("IDS_B|43022|M|||b||")} << kNone << kNone;
    // Menu entries behave like tool items: the interrupted one is kept.
    row("child element in a menu entry", "error_child_in_menu_entry.xml")
        << kInitialSettings << kNone << QStringList{QStringLiteral("IDS_E1|430|e1||XFramePlugin")}
        << kNone;
    row("not well-formed midway", "error_not_well_formed.xml")
        << settings(" ", "true", " ", "") << QStringList{kA} << kNone << kNone;
    // Here the item's fields were complete before the wrong end tag, so the command id is the full
    // 43022.
    row("mismatched end tag of an item", "error_mismatched_end_in_item.xml")
        << kInitialSettings << QStringList{kA, QStringLiteral("IDS_B|43022|M|||b||")} << kNone
        << kNone;
}

void ConfigParseTest::readingErrors()
{
    verifyModelRow();
}

// Checks that the encoding is chosen correctly and that the bytes arrive unchanged. In the Latin-1
// row, the UTF-8 bytes C3 BC of one letter are read as two characters, U+00C3 and U+00BC, which
// the expected string writes in UTF-8 as C3 83 C2 BC.
void ConfigParseTest::encodings_data()
{
    addModelColumns();
    row("empty file", "empty.xml") << kInitialSettings << kNone << kNone << kNone;
    // The declaration names the encoding, whatever the bytes are.
    row("declared Latin-1 over UTF-8 bytes", "declared_latin1_utf8_bytes.xml")
        << settings(" ", " ", "http://b\xc3\x83\xc2\xbcro.example", "") << kNone << kNone << kNone;
    // The bytes make no readable document under the declared encoding, so the model stays at its
    // initial values.
    row("declared UTF-16 over UTF-8 bytes", "declared_utf16_utf8_bytes.xml")
        << kInitialSettings << kNone << kNone << kNone;
    row("unknown encoding", "unknown_encoding.xml") << kInitialSettings << kNone << kNone << kNone;
    // U+010D and U+0D2E each have a 0x0D byte in UTF-16: the file reaches the reader
    // byte for byte, in a comment, a text and an attribute alike.
    const QStringList listCrSettings =
        settings(" ", " ", "https://\xc4\x8d.example/\xe0\xb4\xae", "");
    // In little-endian order U+010D is 0D 01 and U+0D2E is 2E 0D; dropping or changing a 0D would
    // shift or corrupt the two-byte units after it. When editing these literals, do not put a hex
    // digit straight after an escape, as it would become part of the escape.
    const QStringList listCrTools{
        QString::fromUtf8("IDS_\xc4\x8d|4301\xc4\x8d|M|||\xe0\xb4\xae||")};
    row("UTF-16LE with BOM, 0x0D bytes", "utf16le_bom_cr_bytes.xml")
        << listCrSettings << listCrTools << kNone << kNone;
    row("UTF-16BE declared, 0x0D bytes", "utf16be_declared_cr_bytes.xml")
        << listCrSettings << listCrTools << kNone << kNone;
    // Without a byte order mark as in the first of these rows, the same model is still expected.
    row("UTF-16LE detected, 0x0D bytes", "utf16le_detected_cr_bytes.xml")
        << listCrSettings << listCrTools << kNone << kNone;
    // Line breaks inside a tag separate its attributes.
    row("CR line ends", "cr_line_ends.xml")
        << kInitialSettings << QStringList{kA} << kNone << kNone;
    // Has to give the same item as the file with bare CR line ends.
    row("CRLF line ends", "crlf_line_ends.xml")
        << kInitialSettings << QStringList{kA} << kNone << kNone;
}

void ConfigParseTest::encodings()
{
    verifyModelRow();
}
