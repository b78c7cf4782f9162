# SPDX-License-Identifier: BSD-3-Clause
'''ModemManager mock template for python-dbusmock.

Load it with: python3 -m dbusmock --template modemmanager.py [--parameters JSON]

It exports org.freedesktop.ModemManager1 on the system bus: the manager object with
its object manager, modems with the Modem, Modem3gpp, Modem3gpp.Ussd and Simple
interfaces, and SIM objects. Every property that ModemManager's introspection files
declare is exported with the type they give it, so ModemManager's own client (mmcli)
reads the mock as it reads the daemon.

Parameters (all optional):
  Version:   the manager's version text (default "1.20.4")
  Modems:    a list of modems to add at start, each a dictionary of
             property overrides (see AddModem) plus an optional "Sim" dictionary of
             SIM property overrides; without it, no modem is present

Control methods, on org.freedesktop.DBus.Mock of the manager object:
  AddSim(a{sv} props) -> o                  a SIM object, not yet in any modem
  AddModem(o sim, a{sv} props) -> o         a modem with that SIM ("/" for none);
                                            InterfacesAdded is emitted
  RemoveModem(o modem)                      InterfacesRemoved, then the object goes
  SetProperties(o path, s iface, a{sv} props)
                                            changes properties, PropertiesChanged
  SetModemSim(o modem, o sim)               the modem's Sim property changes
  FailNextCall(s method, s error, s text)   the next call of the method (by name,
                                            e.g. "GetManagedObjects" or "GetAll")
                                            answers with that D-Bus error
  StallNextCall(s method, d seconds)        the next call of the method answers only
                                            after the delay (the mock is busy meanwhile)
'''

import os
import time
import xml.etree.ElementTree as ElementTree

import dbus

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
MODEM_PREFIX = MAIN_OBJ + '/Modem/'
SIM_PREFIX = MAIN_OBJ + '/SIM/'

INTERFACES_DIR = os.environ.get('MTB_MM_INTERFACES_DIR', '/usr/share/dbus-1/interfaces')

# Values from ModemManager-enums.h.
MM_MODEM_STATE_REGISTERED = 8
MM_MODEM_3GPP_REGISTRATION_STATE_HOME = 1
MM_MODEM_CAPABILITY_GSM_UMTS = 1 << 2
MM_MODEM_CAPABILITY_LTE = 1 << 3
MM_MODEM_ACCESS_TECHNOLOGY_LTE = 1 << 14
MM_MODEM_POWER_STATE_ON = 3
MM_MODEM_LOCK_NONE = 1
MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE = 1
MM_BEARER_IP_FAMILY_IPV4 = 1 << 0
MM_MODEM_MODE_3G_4G = (1 << 2) | (1 << 3)
MM_SIM_TYPE_PHYSICAL = 1

# The mock's own state, kept on the module: dbusmock loads a template once per process.
_counters = {'modem': 0, 'sim': 0}
_failures = {}
_stalls = {}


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


def _check_call(method):
    '''Fails or stalls the call when a test asked for it.'''
    delay = _stalls.pop(method, None)
    if delay:
        time.sleep(delay)
    failure = _failures.pop(method, None)
    if failure:
        raise dbus.exceptions.DBusException(failure[1], name=failure[0])


def _objects():
    return mockobject.objects


def _managed_objects():
    # Like ModemManager, the object manager lists modems only; SIMs and bearers are
    # objects of their own that the modems' properties point to.
    _check_call('GetManagedObjects')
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
    return dbus.ObjectPath(path)


def _add_modem(mock, sim, overrides):
    index = _counters['modem']
    _counters['modem'] += 1
    path = f'{MODEM_PREFIX}{index}'
    by_iface = _split_overrides(overrides)
    modem = _modem_defaults(index)
    modem.update(by_iface[MODEM_IFACE])
    modem['Sim'] = sim
    modem['SimSlots'] = [sim] if sim != '/' else []
    modem['PrimarySimSlot'] = 1 if sim != '/' else 0
    mock.AddObject(path, MODEM_IFACE, properties(MODEM_IFACE, modem), [])
    obj = _objects()[path]
    gpp = _3gpp_defaults()
    gpp.update(by_iface[MODEM_3GPP_IFACE])
    obj.AddProperties(MODEM_3GPP_IFACE, properties(MODEM_3GPP_IFACE, gpp))
    ussd = {'State': MM_MODEM_3GPP_USSD_SESSION_STATE_IDLE}
    ussd.update(by_iface[USSD_IFACE])
    obj.AddProperties(USSD_IFACE, properties(USSD_IFACE, ussd))
    # Simple has methods only; it is listed with no properties, as ModemManager lists it.
    obj.props[SIMPLE_IFACE] = dbus.Dictionary({}, signature='sv')
    mock.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}',
                    [dbus.ObjectPath(path), dbus.Dictionary(obj.props, signature='sa{sv}')])
    return dbus.ObjectPath(path)


def load(mock, parameters):
    _counters.update({'modem': 0, 'sim': 0})
    _failures.clear()
    _stalls.clear()
    mock.AddProperties(MAIN_IFACE, properties(MAIN_IFACE, {
        'Version': parameters.get('Version', '1.20.4')}))
    mock.AddMethods(MAIN_IFACE, [
        ('ScanDevices', '', '', ''),
        ('SetLogging', 's', '', ''),
        ('ReportKernelEvent', 'a{sv}', '', ''),
        ('InhibitDevice', 'sb', '', ''),
    ])
    mock.AddMethod(OBJECT_MANAGER_IFACE, 'GetManagedObjects', '', 'a{oa{sa{sv}}}',
                   'ret = self.template_managed_objects()')
    mock.template_managed_objects = _managed_objects
    for modem in parameters.get('Modems', []):
        modem = dict(modem)
        sim = _add_sim(mock, modem.pop('Sim', {}))
        _add_modem(mock, sim, modem)


@dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}')
def GetAll(self, interface_name, *_, **__):
    _check_call('GetAll')
    try:
        return self.props[interface_name or self.interface]
    except KeyError as error:
        raise dbus.exceptions.DBusException(
            f'no such interface {interface_name}',
            name='org.freedesktop.DBus.Error.UnknownInterface') from error


@dbus.service.method(MOCK_IFACE, in_signature='a{sv}', out_signature='o')
def AddSim(self, props):
    return _add_sim(self, props)


@dbus.service.method(MOCK_IFACE, in_signature='oa{sv}', out_signature='o')
def AddModem(self, sim, props):
    return _add_modem(self, sim, props)


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveModem(self, path):
    obj = _objects().get(path)
    if obj is None or not path.startswith(MODEM_PREFIX):
        raise dbus.exceptions.DBusException(f'no modem {path}',
                                            name='org.freedesktop.DBus.Mock.NameError')
    interfaces = dbus.Array(list(obj.props.keys()), signature='s')
    self.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas',
                    [dbus.ObjectPath(path), interfaces])
    self.RemoveObject(path)


@dbus.service.method(MOCK_IFACE, in_signature='osa{sv}', out_signature='')
def SetProperties(self, path, interface, props):
    obj = _objects().get(path)
    if obj is None:
        raise dbus.exceptions.DBusException(f'no object {path}',
                                            name='org.freedesktop.DBus.Mock.NameError')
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
    # A test may have set a State of the wrong type; then no StateChanged.
    if interface == MODEM_IFACE and 'State' in values and isinstance(old_state, int):
        # ModemManager signals a state change on the Modem interface as well.
        obj.EmitSignal(MODEM_IFACE, 'StateChanged', 'iiu',
                       [dbus.Int32(old_state), dbus.Int32(values['State']), dbus.UInt32(0)])
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [
        interface, dbus.Dictionary(values, signature='sv'), dbus.Array([], signature='s')])


@dbus.service.method(MOCK_IFACE, in_signature='oo', out_signature='')
def SetModemSim(self, modem, sim):
    SetProperties(self, modem, MODEM_IFACE, {
        'Sim': sim, 'SimSlots': [sim] if sim != '/' else []})


@dbus.service.method(MOCK_IFACE, in_signature='sss', out_signature='')
def FailNextCall(self, method, error, text):
    _failures[method] = (error, text)


@dbus.service.method(MOCK_IFACE, in_signature='sd', out_signature='')
def StallNextCall(self, method, seconds):
    _stalls[method] = seconds
