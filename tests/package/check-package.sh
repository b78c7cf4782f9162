#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# check-package.sh BUILD_DIR DEB WORK_DIR: takes the build's Debian package, built anew
# when it is older than what it holds, unpacks it, runs the unpacked dashboard to a
# screenshot and the unpacked tool on the unpacked sample root, and runs lintian on it.
set -euo pipefail
build_dir=$1
deb=$2
work=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

# A package older than any built file or any packaging file of the tree is built again.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if [[ ! -f $deb ]] || [[ -n $(find "$build_dir/bin" "$build_dir/lib" "$build_dir/plugins" \
        "$build_dir/translations" \
        "$build_dir/packaging" "$source_dir/packaging" "$source_dir/apps/desktop" \
        "$source_dir/samples/root" "$source_dir/docs/man" \
        -type f -newer "$deb" -print -quit) ]]; then
    echo "Building $deb"
    (cd "$build_dir" && cpack -G DEB) || fail "cpack did not build the package"
fi
[[ -f $deb ]] || fail "no package $deb"

rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
root=$work/root
for file in usr/bin/maintoolbar-dashboard usr/bin/maintoolbar-config usr/bin/maintoolbar-preview \
        usr/lib/maintoolbar/plugins/libMainToolBarUIPlugin.so \
        usr/lib/maintoolbar/libMtbModemManager.so usr/lib/maintoolbar/libMtbModemServices.so \
        usr/share/maintoolbar/sample-root/plugins/XFramePlugin/Config.xml \
        usr/share/maintoolbar/translations/de.qm usr/share/maintoolbar/translations/ar.qm \
        usr/share/maintoolbar/translations/dashboard/dashboard_de.qm \
        usr/share/maintoolbar/translations/dashboard/dashboard_ar.qm \
        usr/share/doc/maintoolbar/copyright usr/share/doc/maintoolbar/changelog.Debian.gz \
        usr/share/applications/org.example.maintoolbar.dashboard.desktop \
        usr/share/metainfo/org.example.maintoolbar.dashboard.metainfo.xml \
        usr/share/icons/hicolor/48x48/apps/org.example.maintoolbar.dashboard.png; do
    [[ -e $root/$file ]] || fail "the package lacks /$file"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends == *libqt*core* && $depends == *libc6* ]] || fail "dependencies not computed: $depends"

# The unpacked programs find their plug-in, root, translations and libraries from their
# own place; nothing of the build tree is on the way.
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH
shot=$work/shot.png
(cd "$work" && "$root/usr/bin/maintoolbar-dashboard" --modem simulated --screenshot "$shot" --quiet --size 800x600) ||
    fail "the unpacked dashboard failed"
[[ -s $shot ]] || fail "no screenshot $shot"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
size=$(od -An -tx1 -j16 -N8 "$shot" | tr -d ' \n')
[[ $size == 0000032000000258 ]] || fail "the screenshot is not 800 x 600 (header $size)"
# In Arabic, the host's translation and the dashboard's own are both found: the log, echoed
# on the terminal, tells of none missing.
log=$(cd "$work" && "$root/usr/bin/maintoolbar-dashboard" --modem simulated --screenshot "$work/shot-ar.png" \
    --size 800x600 --language ar 2>&1) || fail "the unpacked dashboard failed in Arabic: $log"
[[ -s $work/shot-ar.png ]] || fail "no screenshot $work/shot-ar.png"
if grep -F "no translation" <<<"$log"; then
    fail "the unpacked dashboard lacks a translation"
fi

findings=$("$root/usr/bin/maintoolbar-config" --quiet "$root/usr/share/maintoolbar/sample-root" 2>&1) ||
    fail "the unpacked tool failed on the sample root: $findings"
[[ -z $findings ]] || fail "the unpacked tool has findings on the sample root: $findings"

# No error and no warning, down to the pedantic tags; the info tags are shown.
rc=0
report=$(lintian --pedantic --info "$deb" 2>&1) || rc=$?
echo "$report"
# 0: clean, 1: tags of severity error; anything else is lintian failing.
[[ $rc -le 1 ]] || fail "lintian did not run (exit status $rc)"
if grep -E '^[EWP]: ' <<<"$report"; then
    fail "lintian has errors, warnings or pedantic tags"
fi
echo "package: $deb is fine"
