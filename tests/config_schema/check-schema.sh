#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Validates configuration files against samples/Config.xsd with xmllint: the sample
# and the well-written fixtures must pass, each misspelt or misplaced one must be
# rejected, for the reason it was written for. Prints every expectation not met.
# Usage: check-schema.sh <source dir> [xmllint]
set -uo pipefail

source_dir=${1:?usage: check-schema.sh <source dir> [xmllint]}
xmllint=${2:-xmllint}
schema="$source_dir/samples/Config.xsd"
tool_fixtures="$source_dir/tests/config_tool/fixtures"
own_fixtures="$source_dir/tests/config_schema/fixtures"

if ! command -v "$xmllint" >/dev/null; then
    echo "FAIL: $xmllint not found (Debian: libxml2-utils, see scripts/setup-debian.sh)"
    exit 1
fi

# Files the schema accepts.
valid=(
    "$source_dir/samples/root/plugins/XFramePlugin/Config.xml"
    "$tool_fixtures/sample.xml"
    "$tool_fixtures/rem_no_match.xml"
    "$tool_fixtures/unknown_commands.xml"
    "$tool_fixtures/cr_line_ends.xml"
    "$tool_fixtures/utf16be_declared_cr_bytes.xml"
    "$own_fixtures/every_element.xml"
)

# Files the schema rejects: file, then a text that xmllint's message must hold.
invalid=(
    "$own_fixtures/typo_customise.xml|Element 'customise': This element is not expected"
    "$own_fixtures/typo_setting_name.xml|Element 'maininterfaces': This element is not expected"
    "$own_fixtures/typo_attribute_infixpos.xml|attribute 'infixPos': The attribute 'infixPos' is not allowed"
    "$own_fixtures/typo_action_case.xml|The value 'Add' is not an element of the set"
    "$own_fixtures/typo_section_no_action.xml|The attribute 'action' is required but missing"
    "$own_fixtures/typo_entry_rem.xml|The value 'rem' is not an element of the set {'add'}"
    "$own_fixtures/typo_type_unknown.xml|The value 'DROPDOWN' is not an element of the set"
    "$own_fixtures/typo_type_case.xml|The value 'button' is not an element of the set"
    "$own_fixtures/typo_blanksize_word.xml|The value 'eight' is not accepted"
    "$own_fixtures/typo_blanksize_unit.xml|The value '8px' is not accepted"
    "$own_fixtures/typo_logolink_case.xml|The value 'True' is not an element of the set"
    "$own_fixtures/typo_toolbar_name.xml|The value 'XFrame' is not an element of the set {'xframe'}"
    "$own_fixtures/typo_menu_parent.xml|The value 'ussdMenu' is not an element of the set {'ussdmenu'}"
    "$own_fixtures/typo_item_menu.xml|The value 'ussd' is not an element of the set"
    "$own_fixtures/common_menu.xml|Element 'menu': This element is not expected"
    "$own_fixtures/common_action.xml|The attribute 'action' is not allowed"
    "$own_fixtures/common_after_section.xml|Element 'commandmap': This element is not expected. Expected is ( customize )"
    "$own_fixtures/section_twice.xml|Duplicate key-sequence ['Quillnet_C54']"
    "$own_fixtures/section_name_empty.xml|attribute 'name': [facet 'pattern'] The value ''"
    "$own_fixtures/command_id_blanks.xml|The value ' 43016' is not accepted"
    "$own_fixtures/commandmap_no_url.xml|The attribute 'url' is required but missing"
    "$own_fixtures/nested_setting.xml|Element 'logourl': Element content is not allowed"
    "$tool_fixtures/blanks.xml|The value '43016 ' is not accepted"
    "$tool_fixtures/common_after_customize.xml|Element 'function': This element is not expected"
    "$tool_fixtures/shadowed_section.xml|Duplicate key-sequence ['Quillnet_C54']"
    "$tool_fixtures/other_names.xml|The value 'XFrame' is not an element of the set"
    "$tool_fixtures/name_carried_early.xml|The value 'Quillnet_C54' is not an element of the set {'xframe'}"
    "$tool_fixtures/reading_error.xml|Element 'item': Element content is not allowed"
)

# Not well-formed: xmllint stops before validating (exit status 1).
broken=(
    "$tool_fixtures/error_after_section.xml"
)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

run() {
    output=$("$xmllint" --noout --schema "$schema" "$1" 2>&1)
    status=$?
}

# A schema that does not compile makes every file fail, the valid ones too; say so once.
if ! "$xmllint" --noout "$schema" 2>/dev/null; then
    fail "$schema is no well-formed XML"
fi

for file in "${valid[@]}"; do
    run "$file"
    if [[ $status -ne 0 ]]; then
        fail "${file#"$source_dir"/} should validate (xmllint status $status):"
        echo "$output" | sed 's/^/    /'
    fi
done

for entry in "${invalid[@]}"; do
    file=${entry%%|*}
    expected=${entry#*|}
    run "$file"
    if [[ $status -ne 3 ]]; then
        fail "${file#"$source_dir"/} should fail validation (status 3), xmllint status $status:"
        echo "$output" | sed 's/^/    /'
    elif [[ $output != *"$expected"* ]]; then
        fail "${file#"$source_dir"/} is rejected, but not with \"$expected\":"
        echo "$output" | sed 's/^/    /'
    fi
done

for file in "${broken[@]}"; do
    run "$file"
    if [[ $status -ne 1 ]]; then
        fail "${file#"$source_dir"/} is no well-formed XML, xmllint status $status (expected 1)"
    fi
done

total=$((${#valid[@]} + ${#invalid[@]} + ${#broken[@]}))
if [[ $failures -ne 0 ]]; then
    echo "$failures of $total expectations not met"
    exit 1
fi
echo "all $total expectations met"
