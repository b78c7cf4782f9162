# SPDX-License-Identifier: BSD-3-Clause
# Sourced by the scripts that run the ModemManager mock: a private D-Bus daemon that
# stands in for the system bus, and the mock on it. Never the machine's own bus.
#   private_bus_start WORK          starts the daemon (its address and log in WORK) and
#                                   exports DBUS_SYSTEM_BUS_ADDRESS
#   private_bus_start_mock WORK TEMPLATE PARAMETERS [NAME]
#                                   starts a mock on it and waits for its name (default
#                                   org.freedesktop.ModemManager1); its log is
#                                   WORK/<template name>.log
#   private_bus_stop                stops the mocks and the daemon; safe to call twice
# Each start prints an error and returns 1 when it fails. MTB_PYTHON names the Python
# that has python3-dbusmock (default: /usr/bin/python3).

private_bus_start() {
    local work=$1
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" \
        2>"$work/bus.log" &
    private_bus_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/address" ]] && break
        sleep 0.05
    done
    DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/address")
    export DBUS_SYSTEM_BUS_ADDRESS
    if [[ -z "$DBUS_SYSTEM_BUS_ADDRESS" ]]; then
        echo "error: dbus-daemon printed no address: $(cat "$work/bus.log")" >&2
        return 1
    fi
}

private_bus_start_mock() {
    local work=$1 template=$2 parameters=$3 name=${4:-org.freedesktop.ModemManager1}
    local log pid
    log="$work/$(basename "$template" .py).log"
    "${MTB_PYTHON:-/usr/bin/python3}" -m dbusmock --template "$template" \
        --parameters "$parameters" >"$log" 2>&1 &
    pid=$!
    private_bus_mock_pids+=("$pid")
    for _ in $(seq 200); do
        if dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
            "string:$name" 2>/dev/null | grep -q "boolean true"; then
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "error: the mock of $name did not start:" >&2
            cat "$log" >&2
            return 1
        fi
        sleep 0.05
    done
    echo "error: the mock of $name took no name on the bus:" >&2
    cat "$log" >&2
    return 1
}

private_bus_stop() {
    local pid
    for pid in ${private_bus_mock_pids[@]+"${private_bus_mock_pids[@]}"} "${private_bus_pid:-}"; do
        if [[ -n "$pid" ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    private_bus_mock_pids=()
    private_bus_pid=
}
