#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the Debian packages the build, the tests and the dashboard need, only
# those that are missing. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-l10n-tools libgl-dev
    qtbase5-dev qttools5-dev-tools
    # Qt's own texts (its dialogs' buttons) in the languages the dashboard speaks.
    qt6-translations-l10n qttranslations5-l10n
    fonts-dejavu-core
    modemmanager-dev
    # The tests of the host on ModemManager: a private bus, the mock, and mmcli.
    dbus-daemon python3-dbusmock modemmanager
    # NetworkManager's names, enums and introspection files, without its daemon. Its
    # client nmcli comes only with the daemon's package (network-manager), which starts
    # a NetworkManager that manages the machine's interfaces: the tests that run nmcli
    # skip without it, and it is installed by hand where that is wanted.
    libnm-dev network-manager-dev
    # The provider database the connect takes its access point from, and its test.
    mobile-broadband-provider-info
    # The genuine daemon's tests: a simulated USB serial modem on umockdev.
    umockdev gir1.2-umockdev-1.0 python3-gi
    # The configuration schema's test, and the JSON report's.
    libxml2-utils python3-jsonschema
    # The desktop entry's and metainfo's test; the Debian package and its test.
    desktop-file-utils appstream dpkg-dev fakeroot lintian
)
if [[ "${MTB_WITH_SANITIZERS:-0}" == 1 ]]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi
if [[ -n "${MTB_EXTRA_PACKAGES:-}" ]]; then
    read -r -a extra <<<"${MTB_EXTRA_PACKAGES}"
    packages+=("${extra[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "error: packages missing (${missing[*]}) and neither root nor sudo available" >&2
    exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
