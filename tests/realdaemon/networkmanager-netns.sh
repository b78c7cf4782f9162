#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Debian's own NetworkManager in a network and mount namespace of its own, where it
# touches none of the machine's interfaces, files or daemons:
#   unshare --net --mount --propagation private networkmanager-netns.sh STATE_DIR
# (as root). DBUS_SYSTEM_BUS_ADDRESS names the private bus, on a path socket: an
# abstract one belongs to the network namespace it was made in. Inside, STATE_DIR's
# folders stand for NetworkManager's configuration, state and /run, a fresh sysfs shows
# the namespace's own interfaces, and a veth named usb0 stands for the modem's network
# port, which ModemManager reports as the bearer's interface.
set -eu

state_dir=$1
if [ "$(id -u)" != 0 ] || [ -z "${DBUS_SYSTEM_BUS_ADDRESS:-}" ]; then
    echo "error: run as root in a namespace of its own, with DBUS_SYSTEM_BUS_ADDRESS set" >&2
    exit 2
fi
mkdir -p "$state_dir/etc" "$state_dir/lib" "$state_dir/run"
mount --bind "$state_dir/etc" /etc/NetworkManager
mount --bind "$state_dir/lib" /var/lib/NetworkManager
mount --bind "$state_dir/run" /run
mount -t sysfs sysfs /sys
ip link set lo up
ip link add usb0 type veth peer name usb0-peer
ip link set usb0-peer up
# Only the modem is NetworkManager's; no DNS or connectivity check goes outside.
cat >/etc/NetworkManager/NetworkManager.conf <<'CONF'
[main]
plugins=keyfile
dns=none
rc-manager=unmanaged
no-auto-default=*

[keyfile]
unmanaged-devices=*,except:type:gsm

[connectivity]
enabled=false
CONF
exec NetworkManager --debug --config=/etc/NetworkManager/NetworkManager.conf \
    --config-dir=/etc/NetworkManager/conf.d
