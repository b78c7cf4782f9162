# SPDX-License-Identifier: BSD-3-Clause
'''NetworkManager mock template for python-dbusmock, with mobile broadband.

Load it with: python3 -m dbusmock --template networkmanager.py [--parameters JSON]

It loads python-dbusmock's own "networkmanager" template (the manager and its
settings) and adds what NetworkManager does with a modem of ModemManager, which it
follows on the same bus: for every modem of org.freedesktop.ModemManager1 a device of
type NM_DEVICE_TYPE_MODEM (Udi the modem's path, a new object each time the modem
comes), gone when the modem or ModemManager goes. Activating a gsm connection on it
connects the modem with Modem.Simple.Connect and takes the device through the states
NetworkManager goes through, with an IP4Config from the modem's bearer; deactivating
disconnects it with Modem.Simple.Disconnect. Each object carries every property of
NetworkManager's introspection files, with their types, so nmcli reads the mock as it
reads the daemon. Signals come in NetworkManager's order: on a device PropertiesChanged
State, then StateReason, then StateChanged; on an active connection StateChanged, then
PropertiesChanged State.

Parameters (all optional):
  Version:      NetworkManager's version (default "1.42.4", that of nmcli)
  Connections:  gsm connections stored at start, each {"id", "apn", "timestamp"}
  Managed:      whether the modem devices are managed (default true)

Errors (NetworkManager's names): ActivateConnection with an unknown connection
(UnknownConnection), an unknown or no modem device (UnknownDevice), an unmanaged
device (UnknownConnection); DeactivateConnection of an inactive one
(ConnectionNotActive); Device.Disconnect of an idle device (Device.NotActive).
AddAndActivateConnection refuses an APN of other characters than letters, digits, ".",
"_" and "-" (Settings.Connection.InvalidProperty), and stores the gsm setting as given,
unless one key anywhere is unknown to NetworkManager: then, as NetworkManager does,
every setting given is dropped and "GSM connection N" is stored, autoconnect on,
gsm.auto-config. The agent manager takes the secret agents that clients such as nmcli
register.

Control methods, on org.freedesktop.DBus.Mock of /org/freedesktop/NetworkManager:
  AddGsmConnection(s id, s apn, t timestamp) -> o   a stored gsm connection
  FailNextActivation(u reason)      the next activation fails with that
                                    NMDeviceStateReason: (40,30,0) (50,40,0)
                                    (120,50,reason) (30,120,0)
  FailNextCall(s method, s error, s text)
                                    the next call of the manager's method (by name)
                                    answers with that D-Bus error
  SetModemManaged(b managed)        the modem devices are (un)managed: (10,30,3) or
                                    (20,10,2) (30,20,0)
  SetRawDeviceProperty(s name, v value)
                                    a Device property of the modem devices set and
                                    signalled as given, whatever its declared type
  GetCalls(s method) -> aav         the arguments of each call of a manager, device
                                    or settings method, in order
  ClearCalls()                      forgets them
'''

import importlib.machinery
import os
import re
import time
import types
import uuid

import dbus
from gi.repository import GLib

from dbusmock import MOCK_IFACE, mockobject
from dbusmock.templates import networkmanager as base

BUS_NAME = base.BUS_NAME
MAIN_OBJ = base.MAIN_OBJ
MAIN_IFACE = base.MANAGER_IFACE
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

MANAGER_OBJ = base.MANAGER_OBJ
MANAGER_IFACE = base.MANAGER_IFACE
SETTINGS_OBJ = base.SETTINGS_OBJ
SETTINGS_IFACE = base.SETTINGS_IFACE
DEVICE_IFACE = base.DEVICE_IFACE
MODEM_DEVICE_IFACE = DEVICE_IFACE + '.Modem'
STATISTICS_IFACE = DEVICE_IFACE + '.Statistics'
ACTIVE_IFACE = base.ACTIVE_CONNECTION_IFACE
CONNECTION_IFACE = base.CSETTINGS_IFACE
IP4_IFACE = MANAGER_IFACE + '.IP4Config'
IP6_IFACE = MANAGER_IFACE + '.IP6Config'
AGENT_MANAGER_OBJ = MANAGER_OBJ + '/AgentManager'
AGENT_MANAGER_IFACE = MANAGER_IFACE + '.AgentManager'
ERROR = MANAGER_IFACE + '.'

MM_SERVICE = 'org.freedesktop.ModemManager1'
MM_PATH = '/org/freedesktop/ModemManager1'
MM_MODEM_PREFIX = MM_PATH + '/Modem/'
MM_MODEM_IFACE = 'org.freedesktop.ModemManager1.Modem'
MM_3GPP_IFACE = MM_MODEM_IFACE + '.Modem3gpp'
MM_SIMPLE_IFACE = MM_MODEM_IFACE + '.Simple'
MM_BEARER_IFACE = 'org.freedesktop.ModemManager1.Bearer'
MM_MODEM_STATE_CONNECTED = 11
MM_BEARER_IP_FAMILY_IPV4 = 1
MM_BEARER_IP_FAMILY_IPV6 = 2
MM_BEARER_IP_FAMILY_IPV4V6 = 4

# From nm-dbus-interface.h.
NM_DEVICE_TYPE_MODEM = 8
NM_DEVICE_CAP_NM_SUPPORTED = 1
NM_DEVICE_MODEM_CAPABILITY_GSM_UMTS = 4
NM_DEVICE_MODEM_CAPABILITY_LTE = 8
NM_STATE_DISCONNECTED = 20
NM_STATE_CONNECTING = 40
NM_STATE_CONNECTED_GLOBAL = 70
NM_DEVICE_STATE_UNMANAGED = 10
NM_DEVICE_STATE_UNAVAILABLE = 20
NM_DEVICE_STATE_DISCONNECTED = 30
NM_DEVICE_STATE_PREPARE = 40
NM_DEVICE_STATE_CONFIG = 50
NM_DEVICE_STATE_IP_CONFIG = 70
NM_DEVICE_STATE_IP_CHECK = 80
NM_DEVICE_STATE_SECONDARIES = 90
NM_DEVICE_STATE_ACTIVATED = 100
NM_DEVICE_STATE_DEACTIVATING = 110
NM_DEVICE_STATE_FAILED = 120
NM_DEVICE_STATE_REASON_NONE = 0
NM_DEVICE_STATE_REASON_UNKNOWN = 1
NM_DEVICE_STATE_REASON_NOW_MANAGED = 2
NM_DEVICE_STATE_REASON_NOW_UNMANAGED = 3
NM_DEVICE_STATE_REASON_MODEM_NO_CARRIER = 25
NM_DEVICE_STATE_REASON_REMOVED = 36
NM_DEVICE_STATE_REASON_USER_REQUESTED = 39
NM_DEVICE_STATE_REASON_NEW_ACTIVATION = 60
NM_ACTIVE_CONNECTION_STATE_ACTIVATING = 1
NM_ACTIVE_CONNECTION_STATE_ACTIVATED = 2
NM_ACTIVE_CONNECTION_STATE_DEACTIVATING = 3
NM_ACTIVE_CONNECTION_STATE_DEACTIVATED = 4
NM_ACTIVE_CONNECTION_STATE_REASON_NONE = 1
NM_ACTIVE_CONNECTION_STATE_REASON_DEVICE_DISCONNECTED = 3
NM_ACTIVE_CONNECTION_STATE_REASON_UNKNOWN = 0

# The keys NetworkManager knows in the settings a mobile-broadband client gives.
_KNOWN_KEYS = {
    'connection': {'id', 'uuid', 'type', 'autoconnect', 'autoconnect-retries', 'timestamp',
                   'interface-name', 'permissions', 'zone', 'metered'},
    'gsm': {'apn', 'username', 'password', 'password-flags', 'pin', 'pin-flags', 'home-only',
            'device-id', 'sim-id', 'sim-operator-id', 'network-id', 'number', 'auto-config',
            'mtu', 'initial-eps-bearer-configure', 'initial-eps-bearer-apn'},
    'ipv4': {'method', 'addresses', 'dns', 'dns-search', 'routes', 'ignore-auto-dns',
             'route-metric', 'may-fail'},
    'ipv6': {'method', 'addresses', 'dns', 'dns-search', 'routes', 'ignore-auto-dns',
             'route-metric', 'may-fail', 'addr-gen-mode'},
    'ppp': {'refuse-pap', 'refuse-chap', 'refuse-mschap', 'refuse-mschapv2', 'refuse-eap',
            'lcp-echo-interval', 'lcp-echo-failure', 'mtu'},
}

# The IPv6 configuration the mock's network gives every connection, beside the bearer's IPv4.
_IP6_ADDRESS = 'fd00:64:12::7'
_IP6_DNS = bytes.fromhex('fd000064000000000000000000000001')


def _load_mm_mock_helpers():
    '''The property helpers of the ModemManager mock beside this file: both read the
    introspection files the same way.'''
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'modemmanager.py')
    loader = importlib.machinery.SourceFileLoader('mtb_modemmanager_mock', path)
    module = types.ModuleType(loader.name)
    loader.exec_module(module)
    return module


_mm = _load_mm_mock_helpers()
properties = _mm.properties
typed = _mm.typed

# The mock's state, kept on the module as in the ModemManager mock.
_state = {}
_counters = {}
_calls = []
_failures = {}


def _objects():
    return mockobject.objects


def _manager():
    return _objects()[MANAGER_OBJ]


def _record(method, args):
    _calls.append((method, list(args)))
    failure = _failures.pop(method, None)
    if failure:
        raise dbus.exceptions.DBusException(failure[1], name=failure[0])


def _error(name, text):
    return dbus.exceptions.DBusException(text, name=ERROR + name)


def _next(kind):
    _counters[kind] = _counters.get(kind, 0) + 1
    return _counters[kind]


def _set(obj, interface, name, value):
    '''Sets one typed property and signals it on its own, as NetworkManager does.'''
    declared = _mm.signatures(interface)
    obj.props[interface][name] = typed(declared[name], value, variant_level=1)
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [
        interface, dbus.Dictionary({name: obj.props[interface][name]}, signature='sv'),
        dbus.Array([], signature='s')])


def _add_object(path, interface, values):
    mock = _manager()
    mock.AddObject(path, interface, properties(interface, values), [])
    return _objects()[path]


def _emit_added(path):
    _manager().object_manager_emit_added(path)


def _remove_object(path):
    if path in _objects():
        _manager().object_manager_emit_removed(path)
        _manager().RemoveObject(path)


def _manager_state(state):
    manager = _manager()
    if manager.props[MANAGER_IFACE]['State'] != state:
        _set(manager, MANAGER_IFACE, 'State', state)
        manager.EmitSignal(MANAGER_IFACE, 'StateChanged', 'u', [dbus.UInt32(state)])


def _list_property(obj, interface, name, add=None, remove=None):
    paths = [str(p) for p in obj.props[interface][name]]
    if add is not None and add not in paths:
        paths.append(add)
    if remove is not None and remove in paths:
        paths.remove(remove)
    _set(obj, interface, name, [dbus.ObjectPath(p) for p in paths])


# Devices

def _device_state(device, new, reason):
    '''PropertiesChanged State, then StateReason, then StateChanged.'''
    old = int(device.props[DEVICE_IFACE]['State'])
    _set(device, DEVICE_IFACE, 'State', new)
    _set(device, DEVICE_IFACE, 'StateReason', (new, reason))
    device.EmitSignal(DEVICE_IFACE, 'StateChanged', 'uuu',
                      [dbus.UInt32(new), dbus.UInt32(old), dbus.UInt32(reason)])


def _modem_devices():
    return [path for path, obj in _objects().items()
            if DEVICE_IFACE in obj.props and
            obj.props[DEVICE_IFACE]['DeviceType'] == NM_DEVICE_TYPE_MODEM]


def _device_for(udi):
    for path in _modem_devices():
        if _objects()[path].props[DEVICE_IFACE]['Udi'] == udi:
            return path
    return None


def _gsm_connections():
    return [path for path, obj in _objects().items()
            if CONNECTION_IFACE in obj.props and
            obj.settings['connection'].get('type') == 'gsm']


def _add_device(udi, modem):
    '''A device for the ModemManager modem, from its interfaces as ModemManager gives them.'''
    path = f'{MANAGER_OBJ}/Devices/{_next("device")}'
    props = modem.get(MM_MODEM_IFACE, {})
    gpp = modem.get(MM_3GPP_IFACE, {})
    managed = _state['managed']
    device = _add_object(path, DEVICE_IFACE, {
        'Udi': udi,
        'Path': str(props.get('Device', '')),
        'Interface': str(props.get('PrimaryPort', '')),
        'Driver': ','.join(str(d) for d in props.get('Drivers', [])),
        'FirmwareVersion': str(props.get('Revision', '')),
        'Capabilities': NM_DEVICE_CAP_NM_SUPPORTED,
        'State': NM_DEVICE_STATE_UNMANAGED,
        'StateReason': (NM_DEVICE_STATE_UNMANAGED, NM_DEVICE_STATE_REASON_NONE),
        'Managed': managed,
        'Autoconnect': True,
        'DeviceType': NM_DEVICE_TYPE_MODEM,
        'AvailableConnections': _gsm_connections() if managed else [],
        'Real': True,
        'Mtu': 1500,
    })
    device.AddProperties(MODEM_DEVICE_IFACE, properties(MODEM_DEVICE_IFACE, {
        'ModemCapabilities': NM_DEVICE_MODEM_CAPABILITY_GSM_UMTS | NM_DEVICE_MODEM_CAPABILITY_LTE,
        'CurrentCapabilities': NM_DEVICE_MODEM_CAPABILITY_GSM_UMTS | NM_DEVICE_MODEM_CAPABILITY_LTE,
        'DeviceId': str(props.get('DeviceIdentifier', '')),
        'OperatorCode': str(gpp.get('OperatorCode', '')),
        'Apn': '',
    }))
    device.AddProperties(STATISTICS_IFACE, properties(STATISTICS_IFACE, {}))
    device.AddMethod(DEVICE_IFACE, 'Disconnect', '', '', 'self.mtb_disconnect()')
    device.mtb_disconnect = lambda: _device_disconnect(path)
    device.mtb_udi = udi
    _emit_added(path)
    manager = _manager()
    _list_property(manager, MANAGER_IFACE, 'Devices', add=path)
    _list_property(manager, MANAGER_IFACE, 'AllDevices', add=path)
    manager.EmitSignal(MANAGER_IFACE, 'DeviceAdded', 'o', [dbus.ObjectPath(path)])
    if managed:
        _device_state(device, NM_DEVICE_STATE_UNAVAILABLE, NM_DEVICE_STATE_REASON_NOW_MANAGED)
        _device_state(device, NM_DEVICE_STATE_DISCONNECTED, NM_DEVICE_STATE_REASON_NONE)
    return path


def _remove_device(path):
    '''The modem went: (10, old, 36), then DeviceRemoved and the object goes.'''
    device = _objects()[path]
    active = str(device.props[DEVICE_IFACE]['ActiveConnection'])
    if active != '/':
        _end_activation(active, NM_DEVICE_STATE_REASON_REMOVED)
    _device_state(device, NM_DEVICE_STATE_UNMANAGED, NM_DEVICE_STATE_REASON_REMOVED)
    manager = _manager()
    _list_property(manager, MANAGER_IFACE, 'Devices', remove=path)
    _list_property(manager, MANAGER_IFACE, 'AllDevices', remove=path)
    manager.EmitSignal(MANAGER_IFACE, 'DeviceRemoved', 'o', [dbus.ObjectPath(path)])
    _remove_object(path)


# Following ModemManager

def _mm_objects_added(path, interfaces):
    path = str(path)
    if path.startswith(MM_MODEM_PREFIX) and MM_MODEM_IFACE in interfaces and \
            _device_for(path) is None:
        _add_device(path, interfaces)


def _mm_objects_removed(path, interfaces):
    device = _device_for(str(path))
    if device is not None and MM_MODEM_IFACE in [str(i) for i in interfaces]:
        _remove_device(device)


def _mm_state_changed(old, new, _reason, path=None):
    '''The call dropped while NetworkManager had it up: the device fails.'''
    device_path = _device_for(str(path))
    if device_path is None or new >= MM_MODEM_STATE_CONNECTED or old < MM_MODEM_STATE_CONNECTED:
        return
    device = _objects()[device_path]
    active = str(device.props[DEVICE_IFACE]['ActiveConnection'])
    if int(device.props[DEVICE_IFACE]['State']) == NM_DEVICE_STATE_ACTIVATED and active != '/':
        _fail(active, NM_DEVICE_STATE_REASON_MODEM_NO_CARRIER)


def _mm_owner_changed(owner):
    for path in _modem_devices():
        _remove_device(path)
    if not owner:
        return
    _state['bus'].get_object(MM_SERVICE, MM_PATH).GetManagedObjects(
        dbus_interface='org.freedesktop.DBus.ObjectManager',
        reply_handler=lambda objects: [_mm_objects_added(p, i) for p, i in objects.items()],
        error_handler=lambda error: None)


def _follow_modemmanager():
    bus = dbus.SystemBus()
    _state['bus'] = bus
    bus.add_signal_receiver(_mm_objects_added, 'InterfacesAdded',
                            'org.freedesktop.DBus.ObjectManager', MM_SERVICE, MM_PATH)
    bus.add_signal_receiver(_mm_objects_removed, 'InterfacesRemoved',
                            'org.freedesktop.DBus.ObjectManager', MM_SERVICE, MM_PATH)
    bus.add_signal_receiver(_mm_state_changed, 'StateChanged', MM_MODEM_IFACE, MM_SERVICE,
                            path_keyword='path')
    _state['watch'] = bus.watch_name_owner(MM_SERVICE, _mm_owner_changed)


def _modem(udi):
    return _state['bus'].get_object(MM_SERVICE, udi)


# Connections

def _add_connection(settings):
    path = f'{SETTINGS_OBJ}/{_next("connection")}'
    obj = _add_object(path, CONNECTION_IFACE, {'Filename': f'/etc/NetworkManager/'
                                               f'system-connections/{path.rsplit("/", 1)[1]}'
                                               '.nmconnection'})
    obj.settings = settings
    obj.AddMethod(CONNECTION_IFACE, 'GetSettings', '', 'a{sa{sv}}',
                  'ret = self.mtb_settings()')
    obj.AddMethod(CONNECTION_IFACE, 'GetSecrets', 's', 'a{sa{sv}}', 'ret = {}')
    obj.AddMethod(CONNECTION_IFACE, 'Delete', '', '', f'self.mtb_delete("{path}")')
    obj.mtb_settings = lambda: _connection_settings(path)
    obj.mtb_delete = _delete_connection
    _emit_added(path)
    settings_obj = _objects()[SETTINGS_OBJ]
    _list_property(settings_obj, SETTINGS_IFACE, 'Connections', add=path)
    settings_obj.EmitSignal(SETTINGS_IFACE, 'NewConnection', 'o', [dbus.ObjectPath(path)])
    if settings['connection'].get('type') == 'gsm' and _state['managed']:
        for device in _modem_devices():
            _list_property(_objects()[device], DEVICE_IFACE, 'AvailableConnections', add=path)
    return path


def _connection_settings(path):
    _record('GetSettings', [path])
    settings = _objects()[path].settings
    # Secrets are never in GetSettings.
    return dbus.Dictionary(
        {name: dbus.Dictionary({k: v for k, v in values.items() if k != 'password'},
                               signature='sv')
         for name, values in settings.items()}, signature='sa{sv}')


def _delete_connection(path):
    _record('Delete', [path])
    for device in _modem_devices():
        _list_property(_objects()[device], DEVICE_IFACE, 'AvailableConnections', remove=path)
    settings_obj = _objects()[SETTINGS_OBJ]
    _list_property(settings_obj, SETTINGS_IFACE, 'Connections', remove=path)
    settings_obj.EmitSignal(SETTINGS_IFACE, 'ConnectionRemoved', 'o', [dbus.ObjectPath(path)])
    _objects()[path].EmitSignal(CONNECTION_IFACE, 'Removed', '', [])
    _remove_object(path)


def _gsm_settings(name, apn, timestamp, autoconnect=False):
    return {
        'connection': {'id': dbus.String(name), 'uuid': dbus.String(str(uuid.uuid4())),
                       'type': dbus.String('gsm'), 'autoconnect': dbus.Boolean(autoconnect),
                       'timestamp': dbus.UInt64(timestamp)},
        'gsm': {'apn': dbus.String(apn)} if apn is not None else {'auto-config':
                                                                  dbus.Boolean(True)},
        'ipv4': {'method': dbus.String('auto')},
        'ipv6': {'method': dbus.String('auto')},
    }


def _unknown_keys(settings):
    return [f'{name}.{key}' for name, values in settings.items() for key in values
            if key not in _KNOWN_KEYS.get(str(name), set())]


# Activations

def _active(path):
    obj = _objects().get(str(path))
    return obj if obj is not None and ACTIVE_IFACE in obj.props else None


def _active_state(active, state, reason):
    '''StateChanged first, then PropertiesChanged State.'''
    active.EmitSignal(ACTIVE_IFACE, 'StateChanged', 'uu',
                      [dbus.UInt32(state), dbus.UInt32(reason)])
    _set(active, ACTIVE_IFACE, 'State', state)


def _activate(connection, device_path):
    settings = _objects()[connection].settings
    device = _objects()[device_path]
    old_active = str(device.props[DEVICE_IFACE]['ActiveConnection'])
    path = f'{MANAGER_OBJ}/ActiveConnection/{_next("active")}'
    active = _add_object(path, ACTIVE_IFACE, {
        'Connection': dbus.ObjectPath(connection),
        'Id': settings['connection']['id'],
        'Uuid': settings['connection']['uuid'],
        'Type': 'gsm',
        'Devices': [dbus.ObjectPath(device_path)],
        'State': NM_ACTIVE_CONNECTION_STATE_ACTIVATING,
    })
    active.mtb_device = device_path
    active.mtb_connection = connection
    active.mtb_failure = _state.pop('fail_next', None)
    _emit_added(path)
    if old_active != '/':
        # A second activation: the first one ends for it.
        _end_activation(old_active, NM_DEVICE_STATE_REASON_NEW_ACTIVATION)
    manager = _manager()
    _list_property(manager, MANAGER_IFACE, 'ActiveConnections', add=path)
    _set(manager, MANAGER_IFACE, 'ActivatingConnection', dbus.ObjectPath(path))
    _set(device, DEVICE_IFACE, 'ActiveConnection', dbus.ObjectPath(path))
    # The answer goes out before any state change.
    GLib.idle_add(lambda: _prepare(path) and False)
    return dbus.ObjectPath(path)


def _prepare(path):
    active = _active(path)
    if active is None:
        return
    device = _objects()[active.mtb_device]
    _manager_state(NM_STATE_CONNECTING)
    _device_state(device, NM_DEVICE_STATE_PREPARE, NM_DEVICE_STATE_REASON_NONE)
    if active.mtb_failure is not None:
        _device_state(device, NM_DEVICE_STATE_CONFIG, NM_DEVICE_STATE_REASON_NONE)
        _fail(path, active.mtb_failure)
        return
    settings = _objects()[active.mtb_connection].settings
    gsm = settings.get('gsm', {})
    connect = {'apn': dbus.String(gsm.get('apn', ''))}
    for key, mm_key in (('username', 'user'), ('password', 'password')):
        if key in gsm:
            connect[mm_key] = dbus.String(gsm[key])
    methods = (str(settings.get('ipv4', {}).get('method', 'auto')),
               str(settings.get('ipv6', {}).get('method', 'auto')))
    if methods[1] in ('ignore', 'disabled'):
        connect['ip-type'] = dbus.UInt32(MM_BEARER_IP_FAMILY_IPV4)
    elif methods[0] == 'disabled':
        connect['ip-type'] = dbus.UInt32(MM_BEARER_IP_FAMILY_IPV6)
    else:
        connect['ip-type'] = dbus.UInt32(MM_BEARER_IP_FAMILY_IPV4V6)
    _set(device, MODEM_DEVICE_IFACE, 'Apn', connect['apn'])
    _modem(device.mtb_udi).Connect(
        dbus.Dictionary(connect, signature='sv'), dbus_interface=MM_SIMPLE_IFACE,
        reply_handler=lambda bearer: _connected(path, str(bearer)),
        # ModemManager's own error text never reaches NetworkManager's clients.
        error_handler=lambda error: _fail(path, NM_DEVICE_STATE_REASON_UNKNOWN))


def _connected(path, bearer):
    active = _active(path)
    if active is None or int(active.props[ACTIVE_IFACE]['State']) != \
            NM_ACTIVE_CONNECTION_STATE_ACTIVATING:
        return
    device = _objects()[active.mtb_device]
    _device_state(device, NM_DEVICE_STATE_CONFIG, NM_DEVICE_STATE_REASON_NONE)
    _state['bus'].get_object(MM_SERVICE, bearer).GetAll(
        MM_BEARER_IFACE, dbus_interface=dbus.PROPERTIES_IFACE,
        reply_handler=lambda props: _configure(path, props),
        error_handler=lambda error: _fail(path, NM_DEVICE_STATE_REASON_UNKNOWN))


def _prefix_of(value):
    return int(value) if value else 0


def _configure(path, bearer):
    '''The IP configuration from the bearer's, then up to activated.'''
    active = _active(path)
    if active is None or int(active.props[ACTIVE_IFACE]['State']) != \
            NM_ACTIVE_CONNECTION_STATE_ACTIVATING:
        return
    device = _objects()[active.mtb_device]
    ip4 = bearer.get('Ip4Config', {})
    ip4_path = f'{MANAGER_OBJ}/IP4Config/{_next("ip4")}'
    address = str(ip4.get('address', ''))
    dns = [str(ip4[key]) for key in ('dns1', 'dns2', 'dns3') if ip4.get(key)]
    _add_object(ip4_path, IP4_IFACE, {
        'AddressData': [{'address': dbus.String(address),
                         'prefix': dbus.UInt32(_prefix_of(ip4.get('prefix')))}]
        if address else [],
        'Gateway': str(ip4.get('gateway', '')),
        'NameserverData': [{'address': dbus.String(a)} for a in dns],
        'Nameservers': [_ip4_number(a) for a in dns],
    })
    _emit_added(ip4_path)
    ip6_path = f'{MANAGER_OBJ}/IP6Config/{_next("ip6")}'
    _add_object(ip6_path, IP6_IFACE, {
        'AddressData': [{'address': dbus.String(_IP6_ADDRESS), 'prefix': dbus.UInt32(64)}],
        'Nameservers': [dbus.ByteArray(_IP6_DNS)],
    })
    _emit_added(ip6_path)
    _set(device, DEVICE_IFACE, 'Ip4Config', dbus.ObjectPath(ip4_path))
    _set(device, DEVICE_IFACE, 'Ip6Config', dbus.ObjectPath(ip6_path))
    _set(active, ACTIVE_IFACE, 'Ip4Config', dbus.ObjectPath(ip4_path))
    _set(active, ACTIVE_IFACE, 'Ip6Config', dbus.ObjectPath(ip6_path))
    _device_state(device, NM_DEVICE_STATE_IP_CONFIG, NM_DEVICE_STATE_REASON_NONE)
    _set(device, DEVICE_IFACE, 'IpInterface', str(bearer.get('Interface', '')))
    _device_state(device, NM_DEVICE_STATE_IP_CHECK, NM_DEVICE_STATE_REASON_NONE)
    _device_state(device, NM_DEVICE_STATE_SECONDARIES, NM_DEVICE_STATE_REASON_NONE)
    _device_state(device, NM_DEVICE_STATE_ACTIVATED, NM_DEVICE_STATE_REASON_NONE)
    _active_state(active, NM_ACTIVE_CONNECTION_STATE_ACTIVATED,
                  NM_ACTIVE_CONNECTION_STATE_REASON_NONE)
    manager = _manager()
    _set(manager, MANAGER_IFACE, 'ActivatingConnection', dbus.ObjectPath('/'))
    _set(manager, MANAGER_IFACE, 'PrimaryConnection', dbus.ObjectPath(path))
    _set(manager, MANAGER_IFACE, 'PrimaryConnectionType', 'gsm')
    connection = _objects()[active.mtb_connection]
    connection.settings['connection']['timestamp'] = dbus.UInt64(int(time.time()))
    _manager_state(NM_STATE_CONNECTED_GLOBAL)


def _ip4_number(text):
    parts = [int(p) for p in text.split('.')]
    # Network byte order, read as a little-endian number.
    return parts[0] | parts[1] << 8 | parts[2] << 16 | parts[3] << 24


def _clear_ip(device, active):
    for name in ('Ip4Config', 'Ip6Config'):
        config = str(device.props[DEVICE_IFACE][name])
        _set(device, DEVICE_IFACE, name, dbus.ObjectPath('/'))
        if active is not None:
            _set(active, ACTIVE_IFACE, name, dbus.ObjectPath('/'))
        if config != '/':
            _remove_object(config)
    if device.props[DEVICE_IFACE]['IpInterface']:
        _set(device, DEVICE_IFACE, 'IpInterface', '')
    _set(device, MODEM_DEVICE_IFACE, 'Apn', '')


def _finish(path):
    '''The active connection is deactivated, and gone about 2 ms later.'''
    active = _active(path)
    if active is None:
        return
    _active_state(active, NM_ACTIVE_CONNECTION_STATE_DEACTIVATED,
                  NM_ACTIVE_CONNECTION_STATE_REASON_DEVICE_DISCONNECTED)
    manager = _manager()
    _list_property(manager, MANAGER_IFACE, 'ActiveConnections', remove=path)
    for name in ('ActivatingConnection', 'PrimaryConnection'):
        if str(manager.props[MANAGER_IFACE][name]) == path:
            _set(manager, MANAGER_IFACE, name, dbus.ObjectPath('/'))
    device = _objects().get(active.mtb_device)
    if device is not None and str(device.props[DEVICE_IFACE]['ActiveConnection']) == path:
        _set(device, DEVICE_IFACE, 'ActiveConnection', dbus.ObjectPath('/'))
    if not manager.props[MANAGER_IFACE]['ActiveConnections']:
        _manager_state(NM_STATE_DISCONNECTED)
    GLib.timeout_add(2, lambda: _remove_object(path) and False)


def _fail(path, reason):
    '''(120, old, reason), then (30, 120, 0); the modem's call ends too.'''
    active = _active(path)
    if active is None:
        return
    device = _objects()[active.mtb_device]
    _device_state(device, NM_DEVICE_STATE_FAILED, reason)
    _clear_ip(device, active)
    _finish(path)
    _device_state(device, NM_DEVICE_STATE_DISCONNECTED, NM_DEVICE_STATE_REASON_NONE)
    _disconnect_modem(device.mtb_udi, lambda: None)


def _end_activation(path, reason):
    '''Ends at once, without waiting for ModemManager: the device is taken away.'''
    active = _active(path)
    if active is None:
        return
    device = _objects()[active.mtb_device]
    _active_state(active, NM_ACTIVE_CONNECTION_STATE_DEACTIVATING,
                  NM_ACTIVE_CONNECTION_STATE_REASON_UNKNOWN)
    _device_state(device, NM_DEVICE_STATE_DEACTIVATING, reason)
    _clear_ip(device, active)
    _finish(path)


def _disconnect_modem(udi, done):
    _modem(udi).Disconnect(dbus.ObjectPath('/'), dbus_interface=MM_SIMPLE_IFACE,
                           reply_handler=done, error_handler=lambda error: done())


def _deactivate(path):
    '''(110, old, 39) until ModemManager has disconnected, then (30, 110, 39).'''
    active = _active(path)
    device = _objects()[active.mtb_device]
    _active_state(active, NM_ACTIVE_CONNECTION_STATE_DEACTIVATING,
                  NM_ACTIVE_CONNECTION_STATE_REASON_UNKNOWN)
    _device_state(device, NM_DEVICE_STATE_DEACTIVATING, NM_DEVICE_STATE_REASON_USER_REQUESTED)

    def done():
        if _objects().get(active.mtb_device) is not device:
            return
        _clear_ip(device, active)
        _device_state(device, NM_DEVICE_STATE_DISCONNECTED,
                      NM_DEVICE_STATE_REASON_USER_REQUESTED)
        _finish(path)
    _disconnect_modem(device.mtb_udi, done)


# The manager's methods

def _device_for_activation(connection, device):
    device = str(device)
    if device == '/':
        devices = _modem_devices()
        if not devices:
            raise _error('UnknownDevice', 'No suitable device found for this connection '
                         '(device lo not available because device is strictly unmanaged).')
        device = devices[0]
    obj = _objects().get(device)
    if obj is None or DEVICE_IFACE not in obj.props:
        raise _error('UnknownDevice', 'Device not found')
    if not obj.props[DEVICE_IFACE]['Managed']:
        name = _objects()[connection].settings['connection']['id']
        raise _error('UnknownConnection', f"Connection '{name}' is not available on device "
                     f"{obj.props[DEVICE_IFACE]['Interface']} because device is strictly "
                     'unmanaged')
    return device


def _activate_connection(_self, connection, device, _specific):
    _record('ActivateConnection', [connection, device])
    connection = str(connection)
    if connection not in _gsm_connections():
        raise _error('UnknownConnection', 'Connection could not be found.')
    return _activate(connection, _device_for_activation(connection, device))


def _add_and_activate(_self, settings, device, _specific):
    _record('AddAndActivateConnection', [settings, device])
    given = {str(name): {str(k): v for k, v in values.items()}
             for name, values in settings.items()}
    apn = str(given.get('gsm', {}).get('apn', ''))
    if re.search(r'[^A-Za-z0-9._-]', apn):
        raise dbus.exceptions.DBusException(
            f"gsm.apn: '{apn}' contains invalid char(s) (use [A-Za-z._-])",
            name=ERROR + 'Settings.Connection.InvalidProperty')
    if _unknown_keys(given):
        # NetworkManager drops every setting given then, and makes one of its own.
        given = _gsm_settings(f'GSM connection {_counters.get("connection", 0) + 1}', None, 0,
                              autoconnect=True)
    given.setdefault('connection', {})
    given['connection'].setdefault('uuid', dbus.String(str(uuid.uuid4())))
    given['connection'].setdefault('type', dbus.String('gsm'))
    given['connection'].setdefault('id', dbus.String('GSM connection'))
    connection = _add_connection(given)
    device = _device_for_activation(connection, device)
    return (dbus.ObjectPath(connection), _activate(connection, device))


def _deactivate_connection(_self, path):
    _record('DeactivateConnection', [path])
    if _active(path) is None or int(_active(path).props[ACTIVE_IFACE]['State']) >= \
            NM_ACTIVE_CONNECTION_STATE_DEACTIVATING:
        raise _error('ConnectionNotActive', 'The connection was not active.')
    _deactivate(str(path))


def _device_disconnect(device_path):
    _record('Disconnect', [device_path])
    device = _objects()[device_path]
    active = str(device.props[DEVICE_IFACE]['ActiveConnection'])
    if active == '/':
        raise dbus.exceptions.DBusException('This device is not active',
                                            name=ERROR + 'Device.NotActive')
    _set(device, DEVICE_IFACE, 'Autoconnect', False)
    _deactivate(active)


def load(mock, parameters):
    parameters = dict(parameters)
    parameters.setdefault('Version', '1.42.4')
    base.load(mock, parameters)
    _counters.clear()
    _calls.clear()
    _failures.clear()
    _state.clear()
    _state['managed'] = bool(parameters.get('Managed', True))
    manager = _manager()
    # Every property of the introspection file, those of the base template kept.
    declared = properties(MANAGER_IFACE, {})
    declared.update(manager.props[MANAGER_IFACE])
    declared['State'] = dbus.UInt32(NM_STATE_DISCONNECTED, variant_level=1)
    declared['WwanEnabled'] = dbus.Boolean(True, variant_level=1)
    declared['VersionInfo'] = typed('au', [1 << 16 | 42 << 8 | 4], variant_level=1)
    manager.props[MANAGER_IFACE] = declared
    settings_obj = _objects()[SETTINGS_OBJ]
    declared = properties(SETTINGS_IFACE, {})
    declared.update(settings_obj.props[SETTINGS_IFACE])
    settings_obj.props[SETTINGS_IFACE] = declared
    manager.mtb_activate = _activate_connection
    manager.mtb_add_and_activate = _add_and_activate
    manager.mtb_deactivate = _deactivate_connection
    manager.mtb_device_disconnect = _device_disconnect
    manager.AddMethod(MANAGER_IFACE, 'ActivateConnection', 'ooo', 'o',
                      'ret = self.mtb_activate(self, *args)')
    manager.AddMethod(MANAGER_IFACE, 'AddAndActivateConnection', 'a{sa{sv}}oo', 'oo',
                      'ret = self.mtb_add_and_activate(self, *args)')
    manager.AddMethod(MANAGER_IFACE, 'DeactivateConnection', 'o', '',
                      'self.mtb_deactivate(self, *args)')
    manager.AddMethod(MANAGER_IFACE, 'GetAllDevices', '', 'ao',
                      f'ret = self.Get("{MANAGER_IFACE}", "AllDevices")')
    # Clients such as nmcli register a secret agent first, and try again until it works.
    mock.AddObject(AGENT_MANAGER_OBJ, AGENT_MANAGER_IFACE, {}, [
        ('Register', 's', '', ''), ('RegisterWithCapabilities', 'su', '', ''),
        ('Unregister', '', '', '')])
    for connection in parameters.get('Connections', []):
        _add_connection(_gsm_settings(connection['id'], connection.get('apn', ''),
                                      connection.get('timestamp', 0)))
    _follow_modemmanager()


@dbus.service.method(MOCK_IFACE, in_signature='sst', out_signature='o')
def AddGsmConnection(self, name, apn, timestamp):
    return dbus.ObjectPath(_add_connection(_gsm_settings(name, apn, timestamp)))


@dbus.service.method(MOCK_IFACE, in_signature='u', out_signature='')
def FailNextActivation(self, reason):
    _state['fail_next'] = int(reason)


@dbus.service.method(MOCK_IFACE, in_signature='sss', out_signature='')
def FailNextCall(self, method, error, text):
    _failures[str(method)] = (str(error), str(text))


@dbus.service.method(MOCK_IFACE, in_signature='b', out_signature='')
def SetModemManaged(self, managed):
    _state['managed'] = bool(managed)
    for path in _modem_devices():
        device = _objects()[path]
        if bool(device.props[DEVICE_IFACE]['Managed']) == bool(managed):
            continue
        if not managed:
            active = str(device.props[DEVICE_IFACE]['ActiveConnection'])
            if active != '/':
                _end_activation(active, NM_DEVICE_STATE_REASON_NOW_UNMANAGED)
            _set(device, DEVICE_IFACE, 'Managed', False)
            _set(device, DEVICE_IFACE, 'AvailableConnections', [])
            _device_state(device, NM_DEVICE_STATE_UNMANAGED, NM_DEVICE_STATE_REASON_NOW_UNMANAGED)
        else:
            _set(device, DEVICE_IFACE, 'Managed', True)
            _set(device, DEVICE_IFACE, 'AvailableConnections',
                 [dbus.ObjectPath(p) for p in _gsm_connections()])
            _device_state(device, NM_DEVICE_STATE_UNAVAILABLE,
                          NM_DEVICE_STATE_REASON_NOW_MANAGED)
            _device_state(device, NM_DEVICE_STATE_DISCONNECTED, NM_DEVICE_STATE_REASON_NONE)


@dbus.service.method(MOCK_IFACE, in_signature='sv', out_signature='')
def SetRawDeviceProperty(self, name, value):
    for path in _modem_devices():
        device = _objects()[path]
        device.props[DEVICE_IFACE][str(name)] = value
        device.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [
            DEVICE_IFACE, dbus.Dictionary({str(name): value}, signature='sv'),
            dbus.Array([], signature='s')])


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='aav')
def GetCalls(self, method):
    return dbus.Array([dbus.Array(args, signature='v')
                       for name, args in _calls if name == method], signature='av')


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def ClearCalls(self):
    _calls.clear()
