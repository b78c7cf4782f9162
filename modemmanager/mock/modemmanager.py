# SPDX-License-Identifier: BSD-3-Clause
'''ModemManager mock template for python-dbusmock.

Load it with: python3 -m dbusmock --template modemmanager.py [--parameters JSON]

It exports org.freedesktop.ModemManager1 on the system bus: the manager object with
its object manager, modems with the Modem, Modem3gpp, Modem3gpp.Ussd and Simple
interfaces, SIM objects and, while a modem is connected, its bearer. Every property
that ModemManager's introspection files declare is exported with the type they give
it, so ModemManager's own client (mmcli) reads the mock as it reads the daemon.

Parameters (all optional):
  Version:   the manager's version text (default "1.20.4")
  Modems:    a list of modems to add at start, each a dictionary of
             property overrides (see AddModem) plus an optional "Sim" dictionary of
             SIM property overrides and an optional "SimLock" dictionary (see
             LockSim); without it, no modem is present

What the modems do (Core.X errors are org.freedesktop.ModemManager1.Error.Core.X):
  Simple.Connect(a{sv})     refused with MobileEquipment.SimPin or SimPuk while the
                            modem is locked, with Core.WrongState below the disabled
                            state; enables a disabled modem first (as Modem.Enable),
                            then is refused with Core.WrongState below the registered
                            state and with Core.InvalidArgs for an "apn" that is no string
                            (a missing one is fine). Otherwise it adds the bearer
                            /org/freedesktop/ModemManager1/Bearer/N (N counts from 0)
                            to Bearers, with the given settings but "pin" and
                            "operator-id" as its Properties, connects it (Interface
                            the modem's net port, a static IPv4 configuration
                            10.64.12.7/24, gateway 10.64.12.1, DNS 10.64.0.1) and
                            takes the modem through connecting to connected. While a
                            bearer is connected, it answers with that bearer.
  Simple.Disconnect(o)      the bearer ("/" for all of them) goes: Connected false,
                            the modem disconnecting then registered, then the bearer
                            leaves Bearers and the bus. Core.NotFound for a bearer
                            that is not the modem's.
  Simple.GetStatus()        state, then, when registered, signal quality, bands and
                            access technologies, and, when registered on a 3GPP
                            network, its registration state, operator code and name.
  Ussd.Initiate(s)          only when the session is idle (Core.WrongState otherwise,
  Ussd.Respond(s)           and below the enabled state); Respond only when the network
                            waits for a response. Both answer from the reply table
                            (SetUssdReply), the session being active before the answer.
                            As from ModemManager, the session's final state comes after
                            the answer: a reply that expects a response leaves the
                            session waiting for one, with the reply as NetworkRequest;
                            any other ends the session. A request with no reply fails
                            with Core.Failed and ends it. The table starts with "*100#"
                            (a balance and a menu, expecting a response) and "1" (no
                            response expected).
  Ussd.Cancel()             ends the session.
  Modem.Enable(b)           enabling, enabled, then registered (the network's values
                            back); or disabling (bearers disconnected first) then
                            disabled; Core.WrongState while locked.
  Sim.SendPin(s)            while the SIM wants its PIN: the right one unlocks it
                            (below); a wrong one costs a try and answers
                            MobileEquipment.IncorrectPassword, and the last wrong one
                            makes the SIM want its PUK. MobileEquipment.SimPuk when
                            the SIM wants its PUK, Core.WrongState when it is not
                            locked.
  Sim.SendPuk(s puk, s pin) while the SIM wants its PUK: the right one sets the new
                            PIN and unlocks it; a wrong one costs a try
                            (IncorrectPassword); with no tries left the SIM is
                            blocked: MobileEquipment.SimFailure.
On an unlock the SIM's Imsi, OperatorIdentifier and OperatorName come back (they are
empty while it is locked), then the modem's UnlockRequired goes to none and its State
from locked to disabled (or on to registered, see LockSim).
Each state change comes with PropertiesChanged, a modem's State then also with
StateChanged (for connecting and disconnecting with the reason "user requested"), as
ModemManager sends them. Connect and Disconnect send their states before their answers.

Mock options of a modem (Modems entries, AddModem), besides its properties:
  "Mock.StartDisabled": true   the modem starts disabled, not registered, as
                               ModemManager exports a new modem
  "Mock.AtOnly": true          one AT port (ttyUSBN) and no net port: the bearer carries
                               PPP on it, with a PPP IPv4 configuration and no address

Control methods, on org.freedesktop.DBus.Mock of the manager object:
  AddSim(a{sv} props) -> o                  a SIM object, not yet in any modem
  AddModem(o sim, a{sv} props) -> o         a modem with that SIM ("/" for none);
                                            InterfacesAdded is emitted
  AddModemAt(s name, o sim, a{sv} props) -> o
                                            the same at .../Modem/NAME, a path
                                            without ModemManager's number
  RemoveModem(o modem)                      InterfacesRemoved, then the object goes
                                            with its bearers
  SetProperties(o path, s iface, a{sv} props)
                                            changes properties, PropertiesChanged
  SetModemSim(o modem, o sim)               the modem's Sim property changes
  SetUssdReply(s request, s reply, b expects_response)
                                            what the network answers to a command
                                            (Initiate) or a response (Respond)
  FailNextCall(s method, s error, s text)   the next call of the method (by name,
                                            e.g. "GetManagedObjects", "GetAll",
                                            "Connect" or "Initiate") answers with
                                            that D-Bus error
  StallNextCall(s method, d seconds)        the next call of the method answers only
                                            after the delay (the mock is busy meanwhile)
  NeverAnswerGetAll(o path)                 Properties.GetAll on that object is never
                                            answered; everything else is
  DelayUssdStates(d seconds)                the USSD session's changes of the next
                                            Initiate or Respond are signalled that long
                                            after its answer, not before it (the mock
                                            answers other calls meanwhile)
  GetCalls(s method) -> aav                 the arguments of every call of that
                                            method since the start or ClearCalls,
                                            failed ones too, in order: the manager's
                                            methods, GetManagedObjects, GetAll and the
                                            modems' methods (it takes the place of
                                            dbusmock's GetCalls())
  ClearCalls()                              forgets the calls
  LockSim(o sim, a{sv} lock)                the SIM wants a code: "Lock" "sim-pin"
                                            (default) or "sim-puk", "Pin" (default
                                            "1234"), "Puk" ("12345678"),
                                            "PinRetries" (3), "PukRetries" (10),
                                            "AfterUnlock" "disabled" (default) or
                                            "registered"; its modems go to locked
  LastSignalTime(s member) -> x             when the mock last put that signal
                                            ("StateChanged", "PropertiesChanged") on
                                            the bus, in ns of CLOCK_MONOTONIC; 0 before
                                            the first
'''

import os
import time
import xml.etree.ElementTree as ElementTree

import dbus
from gi.repository import GLib

from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.ModemManager1'
MAIN_OBJ = '/org/freedesktop/ModemManager1'
MAIN_IFACE = 'org.freedesktop.ModemManager1'
SYSTEM_BUS = True

OBJECT_MANAGER_IFACE = 'org.freedesktop.DBus.ObjectManager'
MODEM_IFACE = 'org.freedesktop.ModemManager1.Modem'
MODEM_3GPP_IFACE = 'org.freedesktop.ModemManager1.Modem.Modem3gpp'
USSD_IFACE = 'org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd'
SIMPLE_IFACE = 'org.freedesktop.ModemManager1.Modem.Simple'
SIM_IFACE = 'org.freedesktop.ModemManager1.Sim'
BEARER_IFACE = 'org.freedesktop.ModemManager1.Bearer'
MODEM_PREFIX = MAIN_OBJ + '/Modem/'
SIM_PREFIX = MAIN_OBJ + '/SIM/'
BEARER_PREFIX = MAIN_OBJ + '/Bearer/'
CORE_ERROR = 'org.freedesktop.ModemManager1.Error.Core.'
EQUIPMENT_ERROR = 'org.freedesktop.ModemManager1.Error.MobileEquipment.'

INTERFACES_DIR = os.environ.get('MTB_MM_INTERFACES_DIR', '/usr/share/dbus-1/interfaces')

# Values from ModemManager-enums.h.
MM_MODEM_STATE_LOCKED = 2
MM_MODEM_STATE_DISABLED = 3
MM_MODEM_STATE_DISABLING = 4
MM_MODEM_STATE_ENABLING = 5
MM_MODEM_STATE_ENABLED = 6
MM_MODEM_STATE_REGISTERED = 8
MM_MODEM_STATE_DISCONNECTING = 9
MM_MODEM_STATE_CONNECTING = 10
MM_MODEM_STATE_CONNECTED = 11
MM_MODEM_STATE_CHANGE_REASON_UNKNOWN = 0
MM_MODEM_STATE_CHANGE_REASON_USER_REQUESTED = 1
MM_MODEM_3GPP_REGISTRATION_STATE_IDLE = 0
MM_MODEM_3GPP_REGISTRATION_STATE_HOME = 1
MM_MODEM_CAPABILITY_GSM_UMTS = 1 << 2
MM_MODEM_CAPABILITY_LTE = 1 << 3
MM_MODEM_ACCESS_TECHNOLOGY_LTE = 1 << 14
MM_MODEM_POWER_STATE_ON = 3
MM_MODEM_LOCK_NONE = 1
MM_MODEM_LOCK_SIM_PIN = 2
MM_MODEM_LOCK_SIM_PUK = 4
MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE = 1
MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE = 2
MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE = 3
MM_MODEM_PORT_TYPE_NET = 2
MM_MODEM_PORT_TYPE_AT = 3
MM_BEARER_TYPE_DEFAULT = 1
MM_BEARER_IP_METHOD_UNKNOWN = 0
MM_BEARER_IP_METHOD_PPP = 1
MM_BEARER_IP_METHOD_STATIC = 2
MM_BEARER_IP_FAMILY_IPV4 = 1 << 0
MM_MODEM_MODE_3G_4G = (1 << 2) | (1 << 3)
MM_SIM_TYPE_PHYSICAL = 1

_STATE_NAMES = {
    -1: 'failed', 0: 'unknown', 1: 'initializing', 2: 'locked', 3: 'disabled',
    4: 'disabling', 5: 'enabling', 6: 'enabled', 7: 'searching', 8: 'registered',
    9: 'disconnecting', 10: 'connecting', 11: 'connected',
}

# Registered on a 3GPP network: home or roaming, also for SMS only or without CSFB.
_3GPP_REGISTERED = {1, 5, 6, 7, 9, 10}

# Settings of Simple.Connect that are not the bearer's.
_CONNECT_ONLY_SETTINGS = {'pin', 'operator-id'}

# An IP configuration not in use still names its method, or mmcli warns.
_NO_IP_CONFIG = {'method': dbus.UInt32(MM_BEARER_IP_METHOD_UNKNOWN)}

# What every bearer gets on connecting.
_IP4_CONFIG = {
    'method': dbus.UInt32(MM_BEARER_IP_METHOD_STATIC),
    'address': dbus.String('10.64.12.7'),
    'prefix': dbus.UInt32(24),
    'gateway': dbus.String('10.64.12.1'),
    'dns1': dbus.String('10.64.0.1'),
}

# An AT-only modem's bearer: PPP on the serial port, left to whoever takes the port.
_PPP_CONFIG = {'method': dbus.UInt32(MM_BEARER_IP_METHOD_PPP)}

# What the network answers out of the box, so that mmcli has a session to go through.
_DEFAULT_USSD_REPLIES = {
    '*100#': ('Your balance is 5.00 EUR. 1: Top up 2: Exit', True),
    '1': ('Top-up requested.', False),
}

# The mock's own state, kept on the module: dbusmock loads a template once per process.
_counters = {'modem': 0, 'sim': 0, 'bearer': 0}
_failures = {}
_stalls = {}
_calls = []
# Seconds by which the next Initiate or Respond delays its session changes.
_ussd_delay = []
# The session changes held back during such a call; None outside one.
_ussd_held = None
_ussd_replies = {}
# Objects whose GetAll is never answered.
_silent = set()
# Signal name -> time.monotonic_ns() of its last emission.
_signal_times = {}
# SIM path -> its lock: what it wants, its codes and tries, and its hidden identity.
_sim_locks = {}
# What a locked SIM does not tell.
_SIM_IDENTITY = ('Imsi', 'OperatorIdentifier', 'OperatorName')


def split_signature(signature):
    '''The complete types of a signature, in order.'''
    types = []
    i = 0
    while i < len(signature):
        end = _complete_type_end(signature, i)
        types.append(signature[i:end])
        i = end
    return types


def _complete_type_end(signature, start):
    char = signature[start]
    if char == 'a':
        return _complete_type_end(signature, start + 1)
    if char in '({':
        closing = ')' if char == '(' else '}'
        i = start + 1
        while signature[i] != closing:
            i = _complete_type_end(signature, i)
        return i + 1
    return start + 1


_BASIC = {
    'y': dbus.Byte, 'b': dbus.Boolean, 'n': dbus.Int16, 'q': dbus.UInt16,
    'i': dbus.Int32, 'u': dbus.UInt32, 'x': dbus.Int64, 't': dbus.UInt64,
    'd': dbus.Double, 's': dbus.String, 'o': dbus.ObjectPath, 'g': dbus.Signature,
}

_BASIC_DEFAULT = {'s': '', 'o': '/', 'g': '', 'b': False, 'd': 0.0}


def typed(signature, value=None, variant_level=0):
    '''The value as the D-Bus type the signature names; None gives the type's default.'''
    char = signature[0]
    if char in _BASIC:
        if value is None:
            value = _BASIC_DEFAULT.get(char, 0)
        return _BASIC[char](value, variant_level=variant_level)
    if char == 'v':
        return value if value is not None else dbus.String('', variant_level=1)
    if signature.startswith('a{'):
        key_sig, value_sig = split_signature(signature[2:-1])
        items = value.items() if value is not None else []
        return dbus.Dictionary({typed(key_sig, k): typed(value_sig, v) for k, v in items},
                               signature=key_sig + value_sig, variant_level=variant_level)
    if char == 'a':
        element = signature[1:]
        return dbus.Array([typed(element, v) for v in (value or [])], signature=element,
                          variant_level=variant_level)
    if char == '(':
        fields = split_signature(signature[1:-1])
        values = list(value) if value is not None else [None] * len(fields)
        return dbus.Struct([typed(s, v) for s, v in zip(fields, values)],
                           signature=signature[1:-1], variant_level=variant_level)
    raise ValueError(f'unsupported D-Bus signature {signature}')


def _introspected_properties(interface):
    '''Property name -> signature, as ModemManager's introspection file declares them.'''
    path = os.path.join(INTERFACES_DIR, interface + '.xml')
    root = ElementTree.parse(path).getroot()
    for node in root.iter('interface'):
        if node.get('name') == interface:
            return {p.get('name'): p.get('type') for p in node.iter('property')}
    raise ValueError(f'{path} does not declare {interface}')


_signatures = {}


def signatures(interface):
    if interface not in _signatures:
        _signatures[interface] = _introspected_properties(interface)
    return _signatures[interface]


def properties(interface, overrides):
    '''Every declared property of the interface, typed, with the overrides applied.'''
    declared = signatures(interface)
    unknown = set(overrides) - set(declared)
    if unknown:
        raise dbus.exceptions.DBusException(
            f'{interface} has no properties {sorted(unknown)}',
            name='org.freedesktop.DBus.Mock.NameError')
    return dbus.Dictionary({name: typed(sig, overrides.get(name), variant_level=1)
                            for name, sig in declared.items()}, signature='sv')


def _check_call(method, args):
    '''Records the call, then fails or stalls it when a test asked for it.'''
    _calls.append((method, list(args)))
    delay = _stalls.pop(method, None)
    if delay:
        time.sleep(delay)
    failure = _failures.pop(method, None)
    if failure:
        raise dbus.exceptions.DBusException(failure[1], name=failure[0])


def _objects():
    return mockobject.objects


def _error(name, text):
    return dbus.exceptions.DBusException(text, name=CORE_ERROR + name)


def _set_properties(obj, interface, props, reason=MM_MODEM_STATE_CHANGE_REASON_UNKNOWN):
    '''Sets typed properties on the object and signals them, as ModemManager does.'''
    declared = signatures(interface)
    values = {}
    for name, value in props.items():
        if name not in declared:
            raise dbus.exceptions.DBusException(f'{interface} has no property {name}',
                                                name='org.freedesktop.DBus.Mock.NameError')
        values[name] = typed(declared[name], value, variant_level=1)
    old_state = obj.props.get(MODEM_IFACE, {}).get('State')
    # Set here rather than through UpdateProperties, which cannot re-wrap object paths
    # and structures.
    obj.props.setdefault(interface, {}).update(values)
    _signal_times['PropertiesChanged'] = time.monotonic_ns()
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [
        interface, dbus.Dictionary(values, signature='sv'), dbus.Array([], signature='s')])
    # A test may have set a State of the wrong type; then no StateChanged.
    if interface == MODEM_IFACE and 'State' in values and isinstance(old_state, int):
        # ModemManager signals a state change on the Modem interface as well, just after
        # PropertiesChanged.
        _signal_times['StateChanged'] = time.monotonic_ns()
        obj.EmitSignal(MODEM_IFACE, 'StateChanged', 'iiu',
                       [dbus.Int32(old_state), dbus.Int32(values['State']),
                        dbus.UInt32(reason)])


def _change(obj, interface, props, reason=MM_MODEM_STATE_CHANGE_REASON_UNKNOWN):
    '''Sets and signals only the properties whose value changes.'''
    declared = signatures(interface)
    current = obj.props.get(interface, {})
    changed = {name: value for name, value in props.items()
               if name not in current or current[name] != typed(declared[name], value)}
    if changed:
        _set_properties(obj, interface, changed, reason)


def _modem_state(modem):
    state = modem.props[MODEM_IFACE].get('State')
    # One of the wrong type, as a test may set, counts as unknown.
    return int(state) if isinstance(state, int) else 0


def _bearers(modem):
    return [str(path) for path in modem.props[MODEM_IFACE].get('Bearers', [])]


def _net_port(modem):
    '''The bearer's data port: the net port, or the AT port that carries PPP.'''
    wanted = MM_MODEM_PORT_TYPE_AT if modem.mock_at_only else MM_MODEM_PORT_TYPE_NET
    for name, port_type in modem.props[MODEM_IFACE].get('Ports', []):
        if port_type == wanted:
            return str(name)
    return 'wwan0'


def _add_bearer(modem, settings):
    index = _counters['bearer']
    _counters['bearer'] += 1
    path = f'{BEARER_PREFIX}{index}'
    values = {
        'Interface': _net_port(modem),
        'IpTimeout': 20,
        'BearerType': MM_BEARER_TYPE_DEFAULT,
        # No profile management: no profile, as ModemManager reports it.
        'ProfileId': -1,
        'Ip4Config': _NO_IP_CONFIG,
        'Ip6Config': _NO_IP_CONFIG,
        'Properties': {name: value for name, value in settings.items()
                       if name not in _CONNECT_ONLY_SETTINGS},
    }
    modem.AddObject(path, BEARER_IFACE, properties(BEARER_IFACE, values), [])
    return path


def _equipment_error(name, text):
    return dbus.exceptions.DBusException(text, name=EQUIPMENT_ERROR + name)


def _enable(modem, enable):
    '''Takes the modem through enabling to registered (on its SIM's home network when the
    network gave it none), or through disabling to disabled, as ModemManager does on
    Modem.Enable.'''
    state = _modem_state(modem)
    if enable and state < MM_MODEM_STATE_ENABLED:
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_ENABLING})
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_ENABLED})
        network = dict(modem.mock_network)
        sim = _objects().get(str(modem.props[MODEM_IFACE]['Sim']))
        if not str(network.get('OperatorCode', '')) and sim is not None:
            network.update({'OperatorCode': str(sim.props[SIM_IFACE]['OperatorIdentifier']),
                            'OperatorName': str(sim.props[SIM_IFACE]['OperatorName'])})
        _change(modem, MODEM_3GPP_IFACE, network)
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_REGISTERED,
                                     'SignalQuality': (72, True),
                                     'AccessTechnologies': MM_MODEM_ACCESS_TECHNOLOGY_LTE})
    elif not enable and state >= MM_MODEM_STATE_ENABLED:
        _simple_disconnect_all(modem)
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_DISABLING})
        _change(modem, MODEM_3GPP_IFACE, _3GPP_UNREGISTERED)
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_DISABLED,
                                     'SignalQuality': (0, False), 'AccessTechnologies': 0})


def _modem_enable(modem, enable):
    _check_call('Enable', [enable])
    if _modem_state(modem) == MM_MODEM_STATE_LOCKED:
        raise _error('WrongState', 'Cannot enable modem: device locked')
    _enable(modem, bool(enable))


def _simple_connect(modem, settings):
    _check_call('Connect', [settings])
    state = _modem_state(modem)
    if state == MM_MODEM_STATE_LOCKED:
        lock = _sim_locks.get(str(modem.props[MODEM_IFACE]['Sim']), {}).get('lock')
        if lock == 'sim-puk':
            raise _equipment_error('SimPuk', 'SIM PUK required')
        raise _equipment_error('SimPin', 'SIM PIN required')
    if state < MM_MODEM_STATE_DISABLED:
        raise _error('WrongState', 'cannot connect: the modem is '
                     f'{_STATE_NAMES.get(state, state)}, not registered')
    # ModemManager enables a disabled modem on the way.
    _enable(modem, True)
    state = _modem_state(modem)
    if state < MM_MODEM_STATE_REGISTERED:
        raise _error('WrongState', 'cannot connect: the modem is '
                     f'{_STATE_NAMES.get(state, state)}, not registered')
    apn = settings.get('apn')
    if apn is not None and not isinstance(apn, dbus.String):
        raise _error('InvalidArgs', 'invalid "apn": a string is needed, not '
                     f'"{dbus.lowlevel.Message.guess_signature(apn)}"')
    for path in _bearers(modem):
        if _objects()[path].props[BEARER_IFACE]['Connected']:
            return dbus.ObjectPath(path)
    path = _add_bearer(modem, settings)
    bearer = _objects()[path]
    _change(modem, MODEM_IFACE, {'Bearers': _bearers(modem) + [path]})
    _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_CONNECTING},
            MM_MODEM_STATE_CHANGE_REASON_USER_REQUESTED)
    _change(bearer, BEARER_IFACE, {'Connected': True,
                                   'Ip4Config': _PPP_CONFIG if modem.mock_at_only else _IP4_CONFIG})
    _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_CONNECTED},
            MM_MODEM_STATE_CHANGE_REASON_USER_REQUESTED)
    return dbus.ObjectPath(path)


def _simple_disconnect_all(modem):
    if _bearers(modem):
        _disconnect(modem, '/')


def _simple_disconnect(modem, bearer):
    _check_call('Disconnect', [bearer])
    _disconnect(modem, bearer)


def _disconnect(modem, bearer):
    listed = _bearers(modem)
    if bearer == '/':
        targets = listed
    elif bearer in listed:
        targets = [str(bearer)]
    else:
        raise _error('NotFound',
                     f'cannot disconnect: {bearer} is not a bearer of this modem')
    connected = [path for path in listed
                 if _objects()[path].props[BEARER_IFACE]['Connected']]
    # Disconnecting is the modem's state only while its last connected bearer goes.
    last = bool(connected) and set(connected) <= set(targets)
    if last:
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_DISCONNECTING},
                MM_MODEM_STATE_CHANGE_REASON_USER_REQUESTED)
    for path in targets:
        _change(_objects()[path], BEARER_IFACE,
                {'Connected': False, 'Ip4Config': _NO_IP_CONFIG})
    if last:
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_REGISTERED},
                MM_MODEM_STATE_CHANGE_REASON_USER_REQUESTED)
    if targets:
        _change(modem, MODEM_IFACE, {'Bearers': [p for p in listed if p not in targets]})
    for path in targets:
        modem.RemoveObject(path)


def _simple_status(modem):
    _check_call('GetStatus', [])
    props = modem.props[MODEM_IFACE]
    gpp = modem.props.get(MODEM_3GPP_IFACE, {})
    state = _modem_state(modem)
    status = {'state': dbus.UInt32(max(state, 0))}
    if state >= MM_MODEM_STATE_REGISTERED:
        status['signal-quality'] = typed('(ub)', props['SignalQuality'])
        status['current-bands'] = typed('au', props['CurrentBands'])
        status['access-technologies'] = typed('u', props['AccessTechnologies'])
    if gpp.get('RegistrationState') in _3GPP_REGISTERED:
        status['m3gpp-registration-state'] = typed('u', gpp['RegistrationState'])
        status['m3gpp-operator-code'] = typed('s', gpp['OperatorCode'])
        status['m3gpp-operator-name'] = typed('s', gpp['OperatorName'])
    return dbus.Dictionary(status, signature='sv')


def _modems_of(sim):
    return [obj for path, obj in _objects().items()
            if path.startswith(MODEM_PREFIX) and str(obj.props[MODEM_IFACE]['Sim']) == sim]


def _lock_code(lock):
    return {'sim-pin': MM_MODEM_LOCK_SIM_PIN, 'sim-puk': MM_MODEM_LOCK_SIM_PUK}.get(
        lock, MM_MODEM_LOCK_NONE)


def _show_lock(sim):
    '''The lock's code and tries on the SIM's modems.'''
    state = _sim_locks[sim]
    for modem in _modems_of(sim):
        _change(modem, MODEM_IFACE, {
            'UnlockRequired': _lock_code(state['lock']),
            'UnlockRetries': {MM_MODEM_LOCK_SIM_PIN: state['pin_retries'],
                              MM_MODEM_LOCK_SIM_PUK: state['puk_retries']}})


def _lock_sim(sim, settings):
    sim = str(sim)
    obj = _objects().get(sim)
    if obj is None or not sim.startswith(SIM_PREFIX):
        raise dbus.exceptions.DBusException(f'no SIM {sim}',
                                            name='org.freedesktop.DBus.Mock.NameError')
    lock = str(settings.get('Lock', 'sim-pin'))
    after = str(settings.get('AfterUnlock', 'disabled'))
    if lock not in ('sim-pin', 'sim-puk') or after not in ('disabled', 'registered'):
        raise dbus.exceptions.DBusException(f'no such lock {lock} or state {after}',
                                            name='org.freedesktop.DBus.Mock.NameError')
    previous = _sim_locks.get(sim, {})
    identity = previous.get('identity') or {
        name: str(obj.props[SIM_IFACE][name]) for name in _SIM_IDENTITY}
    _sim_locks[sim] = {
        'lock': lock, 'pin': str(settings.get('Pin', '1234')),
        'puk': str(settings.get('Puk', '12345678')),
        'pin_retries': int(settings.get('PinRetries', 3)),
        'puk_retries': int(settings.get('PukRetries', 10)),
        'after': after, 'identity': identity,
    }
    _change(obj, SIM_IFACE, {name: '' for name in _SIM_IDENTITY})
    _show_lock(sim)
    # Locked, the modem is on no network.
    for modem in _modems_of(sim):
        _change(modem, MODEM_3GPP_IFACE,
                {'RegistrationState': MM_MODEM_3GPP_REGISTRATION_STATE_IDLE,
                 'OperatorCode': '', 'OperatorName': ''})
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_LOCKED})


def _unlock(sim_obj, sim):
    state = _sim_locks[sim]
    state['lock'] = None
    state['pin_retries'] = 3
    state['puk_retries'] = 10
    # The SIM's data first: a client sees them before the modem leaves locked.
    _change(sim_obj, SIM_IFACE, state.pop('identity'))
    _show_lock(sim)
    for modem in _modems_of(sim):
        _change(modem, MODEM_IFACE, {'State': MM_MODEM_STATE_DISABLED})
        if state['after'] == 'registered':
            _enable(modem, True)


def _send_pin(sim_obj, pin):
    _check_call('SendPin', [pin])
    sim = sim_obj.path
    state = _sim_locks.get(sim, {})
    if state.get('lock') is None:
        raise _error('WrongState', 'Cannot send PIN: device is not SIM-PIN locked')
    if state['lock'] == 'sim-puk':
        raise _equipment_error('SimPuk', 'SIM PUK required')
    if str(pin) != state['pin']:
        state['pin_retries'] -= 1
        if state['pin_retries'] == 0:
            state['lock'] = 'sim-puk'
        _show_lock(sim)
        raise _equipment_error('IncorrectPassword', 'Incorrect password')
    _unlock(sim_obj, sim)


def _send_puk(sim_obj, puk, pin):
    _check_call('SendPuk', [puk, pin])
    sim = sim_obj.path
    state = _sim_locks.get(sim, {})
    if state.get('lock') != 'sim-puk':
        raise _error('WrongState', 'Cannot send PUK: device is not SIM-PUK locked')
    if state['puk_retries'] == 0:
        raise _equipment_error('SimFailure', 'SIM failure')
    if str(puk) != state['puk']:
        state['puk_retries'] -= 1
        _show_lock(sim)
        if state['puk_retries'] == 0:
            raise _equipment_error('SimFailure', 'SIM failure')
        raise _equipment_error('IncorrectPassword', 'Incorrect password')
    state['pin'] = str(pin)
    _unlock(sim_obj, sim)


def _ussd_change(modem, props):
    if _ussd_held is None:
        _change(modem, USSD_IFACE, props)
    else:
        _ussd_held.append(props)


def _ussd_after_reply(modem, props):
    '''A change that ModemManager signals once the call has its answer: the session's
    final state of an Initiate or a Respond.'''
    def apply():
        _ussd_change(modem, props)
        return False
    if _ussd_held is None:
        GLib.idle_add(apply)
    else:
        _ussd_held.append(props)


def _ussd_end(modem):
    _ussd_change(modem, _USSD_IDLE)


_USSD_IDLE = {'State': MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE,
              'NetworkRequest': '', 'NetworkNotification': ''}


def _ussd_call(modem, body):
    '''Runs an Initiate or a Respond, its session changes held back when a test asked.'''
    global _ussd_held
    if not _ussd_delay:
        return body()
    delay = _ussd_delay.pop()
    _ussd_held = []
    try:
        return body()
    finally:
        held, _ussd_held = _ussd_held, None

        def release():
            for props in held:
                _change(modem, USSD_IFACE, props)
            return False
        GLib.timeout_add(int(delay * 1000), release)


def _ussd_answer(modem, request):
    '''The network's reply to a command or a response, from the table.'''
    entry = _ussd_replies.get(str(request))
    if entry is None:
        _ussd_after_reply(modem, _USSD_IDLE)
        raise _error('Failed', 'USSD: no reply from the network')
    reply, expects_response = entry
    if expects_response:
        _ussd_after_reply(modem, {'State': MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE,
                                  'NetworkRequest': reply})
    else:
        _ussd_after_reply(modem, _USSD_IDLE)
    return dbus.String(reply)


def _ussd_usable(modem):
    state = _modem_state(modem)
    if state < MM_MODEM_STATE_ENABLED:
        raise _error('WrongState', f'modem in {_STATE_NAMES.get(state, state)} state')


def _ussd_initiate(modem, command):
    _check_call('Initiate', [command])
    _ussd_usable(modem)
    if modem.props[USSD_IFACE]['State'] != MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE:
        raise _error('WrongState', 'cannot initiate a USSD session: one is already active')

    def run():
        _ussd_change(modem, {'State': MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE})
        return _ussd_answer(modem, command)
    return _ussd_call(modem, run)


def _ussd_respond(modem, response):
    _check_call('Respond', [response])
    _ussd_usable(modem)
    if modem.props[USSD_IFACE]['State'] != MM_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE:
        raise _error('WrongState',
                     'cannot respond: the network is not waiting for a response')

    def run():
        _ussd_change(modem, {'State': MM_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE,
                             'NetworkRequest': ''})
        return _ussd_answer(modem, response)
    return _ussd_call(modem, run)


def _ussd_cancel(modem):
    _check_call('Cancel', [])
    _ussd_end(modem)


def _recorded(method):
    '''A method that only answers, once recorded and checked.'''
    return lambda self, *args: _check_call(method, args)


def _managed_objects():
    # Like ModemManager, the object manager lists modems only; SIMs and bearers are
    # objects of their own that the modems' properties point to.
    _check_call('GetManagedObjects', [])
    return dbus.Dictionary(
        {dbus.ObjectPath(path): dbus.Dictionary(obj.props, signature='sa{sv}')
         for path, obj in _objects().items() if path.startswith(MODEM_PREFIX)},
        signature='oa{sa{sv}}')


def _sim_defaults(index):
    return {
        'Active': True,
        'SimIdentifier': f'894920000000000{index:05d}',
        'Imsi': '262011234567890',
        'OperatorIdentifier': '26201',
        'OperatorName': 'Quillnet',
        'EmergencyNumbers': ['112', '110'],
        'SimType': MM_SIM_TYPE_PHYSICAL,
    }


def _modem_defaults(index):
    return {
        'Manufacturer': 'Veltmo',
        'Model': 'VM-2200 LTE',
        'Revision': '11.200.01',
        'HardwareRevision': 'A1',
        'DeviceIdentifier': f'{index:040x}',
        'Device': f'/sys/devices/pci0000:00/usb1/1-{index + 1}',
        'Drivers': ['option', 'qmi_wwan'],
        'Plugin': 'generic',
        'PrimaryPort': f'cdc-wdm{index}',
        'Ports': [(f'cdc-wdm{index}', 6), (f'wwan{index}', 2)],
        'EquipmentIdentifier': f'35{index:013d}',
        'UnlockRequired': MM_MODEM_LOCK_NONE,
        'State': MM_MODEM_STATE_REGISTERED,
        'AccessTechnologies': MM_MODEM_ACCESS_TECHNOLOGY_LTE,
        'SignalQuality': (72, True),
        'OwnNumbers': ['+4915112345678'],
        'PowerState': MM_MODEM_POWER_STATE_ON,
        'SupportedCapabilities': [MM_MODEM_CAPABILITY_GSM_UMTS | MM_MODEM_CAPABILITY_LTE],
        'CurrentCapabilities': MM_MODEM_CAPABILITY_GSM_UMTS | MM_MODEM_CAPABILITY_LTE,
        'MaxBearers': 1,
        'MaxActiveBearers': 1,
        'SupportedModes': [(MM_MODEM_MODE_3G_4G, 1 << 3)],
        'CurrentModes': (MM_MODEM_MODE_3G_4G, 1 << 3),
        'SupportedIpFamilies': MM_BEARER_IP_FAMILY_IPV4,
    }


def _3gpp_defaults():
    return {
        'Imei': '353000000000001',
        'RegistrationState': MM_MODEM_3GPP_REGISTRATION_STATE_HOME,
        'OperatorCode': '26201',
        'OperatorName': 'Quillnet',
    }


# A disabled modem's network values.
_3GPP_UNREGISTERED = {'RegistrationState': MM_MODEM_3GPP_REGISTRATION_STATE_IDLE,
                      'OperatorCode': '', 'OperatorName': ''}
_NETWORK_PROPERTIES = ('RegistrationState', 'OperatorCode', 'OperatorName')

# Options of a new modem that are no properties.
_MOCK_OPTIONS = ('Mock.StartDisabled', 'Mock.AtOnly')


def _split_overrides(props):
    '''Modem overrides by interface: Modem3gpp and Ussd names carry a prefix.'''
    by_iface = {MODEM_IFACE: {}, MODEM_3GPP_IFACE: {}, USSD_IFACE: {}}
    for name, value in props.items():
        if name.startswith('Modem3gpp.'):
            by_iface[MODEM_3GPP_IFACE][name[len('Modem3gpp.'):]] = value
        elif name.startswith('Ussd.'):
            by_iface[USSD_IFACE][name[len('Ussd.'):]] = value
        else:
            by_iface[MODEM_IFACE][name] = value
    return by_iface


def _add_sim(mock, overrides):
    index = _counters['sim']
    _counters['sim'] += 1
    path = f'{SIM_PREFIX}{index}'
    values = _sim_defaults(index)
    values.update(overrides)
    mock.AddObject(path, SIM_IFACE, properties(SIM_IFACE, values), [])
    sim = _objects()[path]
    sim.AddMethod(SIM_IFACE, 'SendPin', 's', '', _send_pin)
    sim.AddMethod(SIM_IFACE, 'SendPuk', 'ss', '', _send_puk)
    return dbus.ObjectPath(path)


def _add_modem(mock, sim, overrides, name=None):
    overrides = dict(overrides)
    lock = overrides.pop('SimLock', None)
    index = _counters['modem']
    _counters['modem'] += 1
    path = f'{MODEM_PREFIX}{index if name is None else name}'
    start_disabled, at_only = (bool(overrides.pop(option, False)) for option in _MOCK_OPTIONS)
    by_iface = _split_overrides(overrides)
    modem = _modem_defaults(index)
    if at_only:
        # One serial port, as the generic plug-in sees a USB modem with AT commands only.
        port = f'ttyUSB{index}'
        modem.update({'Drivers': ['option1'], 'PrimaryPort': port,
                      'Ports': [(port, MM_MODEM_PORT_TYPE_AT)]})
    if start_disabled:
        modem.update({'State': MM_MODEM_STATE_DISABLED, 'SignalQuality': (0, False),
                      'AccessTechnologies': 0})
    modem.update(by_iface[MODEM_IFACE])
    modem['Sim'] = sim
    modem['SimSlots'] = [sim] if sim != '/' else []
    modem['PrimarySimSlot'] = 1 if sim != '/' else 0
    mock.AddObject(path, MODEM_IFACE, properties(MODEM_IFACE, modem), [])
    obj = _objects()[path]
    obj.mock_at_only = at_only
    gpp = _3gpp_defaults()
    gpp.update(by_iface[MODEM_3GPP_IFACE])
    # What the network gives the modem once it is enabled.
    obj.mock_network = {name: gpp[name] for name in _NETWORK_PROPERTIES}
    if start_disabled:
        gpp.update(_3GPP_UNREGISTERED)
    obj.AddProperties(MODEM_3GPP_IFACE, properties(MODEM_3GPP_IFACE, gpp))
    ussd = {'State': MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE}
    ussd.update(by_iface[USSD_IFACE])
    obj.AddProperties(USSD_IFACE, properties(USSD_IFACE, ussd))
    # Simple has methods only; it is listed with no properties, as ModemManager lists it.
    obj.props[SIMPLE_IFACE] = dbus.Dictionary({}, signature='sv')
    # On the object itself: the names Connect and Disconnect are the bearer's too.
    obj.AddMethod(MODEM_IFACE, 'Enable', 'b', '', _modem_enable)
    obj.AddMethod(SIMPLE_IFACE, 'Connect', 'a{sv}', 'o', _simple_connect)
    obj.AddMethod(SIMPLE_IFACE, 'Disconnect', 'o', '', _simple_disconnect)
    obj.AddMethod(SIMPLE_IFACE, 'GetStatus', '', 'a{sv}', _simple_status)
    obj.AddMethod(USSD_IFACE, 'Initiate', 's', 's', _ussd_initiate)
    obj.AddMethod(USSD_IFACE, 'Respond', 's', 's', _ussd_respond)
    obj.AddMethod(USSD_IFACE, 'Cancel', '', '', _ussd_cancel)
    mock.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}',
                    [dbus.ObjectPath(path), dbus.Dictionary(obj.props, signature='sa{sv}')])
    if lock is not None:
        _lock_sim(sim, lock)
    return dbus.ObjectPath(path)


def load(mock, parameters):
    _counters.update({'modem': 0, 'sim': 0, 'bearer': 0})
    _failures.clear()
    _stalls.clear()
    _ussd_delay.clear()
    _calls.clear()
    _silent.clear()
    _sim_locks.clear()
    _ussd_replies.clear()
    _ussd_replies.update(_DEFAULT_USSD_REPLIES)
    mock.AddProperties(MAIN_IFACE, properties(MAIN_IFACE, {
        'Version': parameters.get('Version', '1.20.4')}))
    for method, in_signature in [('ScanDevices', ''), ('SetLogging', 's'),
                                 ('ReportKernelEvent', 'a{sv}'), ('InhibitDevice', 'sb')]:
        mock.AddMethod(MAIN_IFACE, method, in_signature, '', _recorded(method))
    mock.AddMethod(OBJECT_MANAGER_IFACE, 'GetManagedObjects', '', 'a{oa{sa{sv}}}',
                   'ret = self.template_managed_objects()')
    mock.template_managed_objects = _managed_objects
    for modem in parameters.get('Modems', []):
        modem = dict(modem)
        sim = _add_sim(mock, modem.pop('Sim', {}))
        _add_modem(mock, sim, modem)


@dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}',
                     async_callbacks=('reply', 'error'))
def GetAll(self, interface_name, reply=None, error=None, *_, **__):
    _check_call('GetAll', [interface_name])
    try:
        props = self.props[interface_name or self.interface]
    except KeyError as unknown:
        raise dbus.exceptions.DBusException(
            f'no such interface {interface_name}',
            name='org.freedesktop.DBus.Error.UnknownInterface') from unknown
    # Called from Python (dbusmock's Properties.Get): the value is the answer.
    if reply is None:
        return props
    if self.path not in _silent:
        reply(props)
    return None


@dbus.service.method(MOCK_IFACE, in_signature='a{sv}', out_signature='o')
def AddSim(self, props):
    return _add_sim(self, props)


@dbus.service.method(MOCK_IFACE, in_signature='oa{sv}', out_signature='o')
def AddModem(self, sim, props):
    return _add_modem(self, sim, props)


@dbus.service.method(MOCK_IFACE, in_signature='soa{sv}', out_signature='o')
def AddModemAt(self, name, sim, props):
    return _add_modem(self, sim, props, str(name))


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def NeverAnswerGetAll(self, path):
    _silent.add(str(path))


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveModem(self, path):
    obj = _objects().get(path)
    if obj is None or not path.startswith(MODEM_PREFIX):
        raise dbus.exceptions.DBusException(f'no modem {path}',
                                            name='org.freedesktop.DBus.Mock.NameError')
    interfaces = dbus.Array(list(obj.props.keys()), signature='s')
    self.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas',
                    [dbus.ObjectPath(path), interfaces])
    # Its bearers go with it.
    for bearer in _bearers(obj):
        self.RemoveObject(bearer)
    self.RemoveObject(path)


@dbus.service.method(MOCK_IFACE, in_signature='osa{sv}', out_signature='')
def SetProperties(self, path, interface, props):
    obj = _objects().get(path)
    if obj is None:
        raise dbus.exceptions.DBusException(f'no object {path}',
                                            name='org.freedesktop.DBus.Mock.NameError')
    _set_properties(obj, interface, props)


@dbus.service.method(MOCK_IFACE, in_signature='oo', out_signature='')
def SetModemSim(self, modem, sim):
    SetProperties(self, modem, MODEM_IFACE, {
        'Sim': sim, 'SimSlots': [sim] if sim != '/' else []})


@dbus.service.method(MOCK_IFACE, in_signature='oa{sv}', out_signature='')
def LockSim(self, sim, lock):
    _lock_sim(sim, lock)


@dbus.service.method(MOCK_IFACE, in_signature='sss', out_signature='')
def FailNextCall(self, method, error, text):
    _failures[method] = (error, text)


@dbus.service.method(MOCK_IFACE, in_signature='sd', out_signature='')
def StallNextCall(self, method, seconds):
    _stalls[method] = seconds


@dbus.service.method(MOCK_IFACE, in_signature='d', out_signature='')
def DelayUssdStates(self, seconds):
    _ussd_delay[:] = [float(seconds)]


@dbus.service.method(MOCK_IFACE, in_signature='ssb', out_signature='')
def SetUssdReply(self, request, reply, expects_response):
    _ussd_replies[str(request)] = (str(reply), bool(expects_response))


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='aav')
def GetCalls(self, method):
    return dbus.Array([dbus.Array(args, signature='v')
                       for name, args in _calls if name == method], signature='av')


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='x')
def LastSignalTime(self, member):
    return dbus.Int64(_signal_times.get(str(member), 0))


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def ClearCalls(self):
    _calls.clear()
    # dbusmock's own record per object, which GetMethodCalls reads, goes too.
    for obj in _objects().values():
        obj.call_log = []
