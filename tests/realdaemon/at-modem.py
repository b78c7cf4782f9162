#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
'''A USB serial modem for ModemManager, made of umockdev's sysfs and /dev and an
AT-command responder on the pseudo-terminal behind its port.

Run it under umockdev-wrapper, with DBUS_SYSTEM_BUS_ADDRESS naming the private bus:
  umockdev-wrapper /usr/bin/python3 at-modem.py [--ericsson]
With --ericsson the modem is an Ericsson MBM one (0bdb:1900), which ModemManager's
ericsson-mbm plug-in takes: two cdc_acm ports ttyACM0 and ttyACM1 and a cdc_ether
network port usb0. It connects with AT*ENAP and gives its bearer a static address
(AT*E2IPCFG?) on usb0, as NetworkManager can bring online without PPP.
It prints the umockdev root (UMOCKDEV_DIR for ModemManager, which then runs with
umockdev's preload library) on its first line, then takes the name CONTROL_NAME on the
bus for the tests' control methods (interface CONTROL_IFACE on CONTROL_PATH):

  Plug() -> as                    the modem's USB device and its ports appear: each
                                  port as SUBSYSTEM/NAME (tty/ttyUSB0, then
                                  tty/ttyUSB1, ...)
  Unplug() -> as                  they go: the same
  SetRegistration(u stat)         the network's +CREG/+CGREG/+CEREG status (0 not
                                  registered, 1 home, 2 searching, 3 denied, 5 roaming),
                                  sent unsolicited when ModemManager asked for it
  SetUssdReply(s request, s reply, b expects_response)
                                  what the network answers to a USSD command or answer
  SendUssd(s text, b expects_response)
                                  a network-initiated USSD request (or notification)
  HangUp()                        the network ends the data call: NO CARRIER, and the
                                  port takes commands again (*E2NAP: 0 on the Ericsson)
  Commands() -> as                every command line received, in order
  ClearCommands()
  SetSimPin(s pin)                the SIM asks for this PIN before it can be read
                                  (AT+CPIN? says "SIM PIN" until AT+CPIN="PIN"); an
                                  empty one: no PIN
  SetSimPuk(s puk, u pin_tries, u puk_tries)
                                  the SIM's PUK and the tries left for its PIN and its
                                  PUK, which wrong codes count down; with no PIN tries
                                  left it wants the PUK (AT+CPIN? says "SIM PUK" until
                                  AT+CPIN="PUK","NEW PIN"), with none for the PUK it
                                  takes no code any more

The modem answers what ModemManager's generic plug-in sends: probing and identity,
the SIM (+CPIN, the tries left from +CSIM's VERIFY and RESET RETRY COUNTER without a
code, +CIMI, +CRSM reads of the ICCID, the MNC length and the provider name, +CNUM),
power (+CFUN), registration (+CREG, +CGREG, +CEREG, +COPS), signal (+CSQ), contexts
and dialling (+CGDCONT, ATD: the port then carries PPP, which nobody speaks
here, until it is closed, which drops DTR, or "+++" comes), and USSD (+CUSD, in the
character set that +CSCS chose, UCS2 for anything beyond ASCII); the Ericsson also
what the ericsson-mbm plug-in adds (*EMRDY, *EPIN, *E2NAP, *ENAP, *E2IPCFG). Anything
else answers ERROR.
'''

import os
import re
import sys
import termios

# What the tests take for "this machine cannot fake the device": skipped, not failed.
UNAVAILABLE = 77

try:
    import gi
    gi.require_version('UMockdev', '1.0')
    from gi.repository import GLib, UMockdev
    import dbus
    import dbus.mainloop.glib
    import dbus.service
except (ImportError, ValueError) as missing:
    print(f'error: {missing}: umockdev\'s GI bindings (gir1.2-umockdev-1.0, python3-gi) or '
          'python3-dbus are missing', file=sys.stderr)
    sys.exit(UNAVAILABLE)

CONTROL_NAME = 'org.example.maintoolbar.AtModem'
CONTROL_PATH = '/org/example/maintoolbar/AtModem'
CONTROL_IFACE = 'org.example.maintoolbar.AtModem'


class SerialModem:
    '''The generic plug-in's modem: one USB device, of a vendor id that no plug-in
    claims, with one usb-serial port, whose driver is the kernel's option one:
    ModemManager lets such a port through its filter.'''

    drivers = ('usb/drivers/option', 'usb-serial/drivers/option1')
    identity = ('Veltmo', 'VM-2200')

    def __init__(self, plug):
        self.port = f'ttyUSB{plug}'
        self.minor = plug

    def ttys(self):
        return [self.port]

    def ports(self):
        return [f'tty/{self.port}']

    def description(self):
        port, minor = self.port, self.minor
        return f'''P: /devices/usb1/1-1/1-1:1.0/{port}/tty/{port}
N: {port}
E: DEVNAME=/dev/{port}
E: SUBSYSTEM=tty
E: MAJOR=188
E: MINOR={minor}
A: dev=188:{minor}
L: device=../../../{port}

P: /devices/usb1/1-1/1-1:1.0/{port}
E: SUBSYSTEM=usb-serial
E: DRIVER=option1
L: driver=../../../../../bus/usb-serial/drivers/option1

P: /devices/usb1/1-1/1-1:1.0
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
E: DRIVER=option
A: bInterfaceNumber=00
A: bInterfaceClass=ff
A: bInterfaceSubClass=ff
A: bInterfaceProtocol=ff
L: driver=../../../../bus/usb/drivers/option

{usb_device('f0ff', '0001', *self.identity)}'''

    def paths(self):
        '''Leaf first: umockdev removes only a device's own class and bus links.'''
        port = self.port
        return [f'/sys/devices/usb1/1-1/1-1:1.0/{port}/tty/{port}',
                f'/sys/devices/usb1/1-1/1-1:1.0/{port}', '/sys/devices/usb1/1-1/1-1:1.0',
                '/sys/devices/usb1/1-1']


class EricssonModem:
    '''An Ericsson MBM modem (F3507g, 0bdb:1900), which ModemManager's ericsson-mbm
    plug-in takes by its udev rules: two cdc_acm ports and a cdc_ether network port.
    The network port keeps its name, as NetworkManager's stand-in for it has that
    name.'''

    drivers = ('usb/drivers/cdc_acm', 'usb/drivers/cdc_ether')
    identity = ('Ericsson', 'F3507g')
    NET = 'usb0'
    # The interfaces' numbers: the modem's own (the GPS one, 09, is left out).
    TTY_INTERFACES = ('01', '03')
    NET_INTERFACE = '06'

    def __init__(self, plug):
        self.tty_names = [f'ttyACM{2 * plug + n}' for n in range(2)]

    def ttys(self):
        return list(self.tty_names)

    def ports(self):
        return [f'tty/{name}' for name in self.tty_names] + [f'net/{self.NET}']

    @staticmethod
    def interface(number, driver, klass, subclass, protocol):
        return f'''P: /devices/usb1/1-1/1-1:1.{int(number)}
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
E: DRIVER={driver}
A: bInterfaceNumber={number}
A: bInterfaceClass={klass}
A: bInterfaceSubClass={subclass}
A: bInterfaceProtocol={protocol}
L: driver=../../../../bus/usb/drivers/{driver}
'''

    def description(self):
        blocks = []
        for name, number in zip(self.tty_names, self.TTY_INTERFACES):
            minor = int(name[len('ttyACM'):])
            blocks.append(f'''P: /devices/usb1/1-1/1-1:1.{int(number)}/tty/{name}
N: {name}
E: DEVNAME=/dev/{name}
E: SUBSYSTEM=tty
E: MAJOR=166
E: MINOR={minor}
A: dev=166:{minor}
L: device=../../../1-1:1.{int(number)}
''')
            # Abstract control model with AT commands: the filter lets it through.
            blocks.append(self.interface(number, 'cdc_acm', '02', '02', '01'))
        number = int(self.NET_INTERFACE)
        blocks.append(f'''P: /devices/usb1/1-1/1-1:1.{number}/net/{self.NET}
E: SUBSYSTEM=net
E: INTERFACE={self.NET}
E: IFINDEX=2
A: ifindex=2
A: type=1
A: address=02:80:37:ec:02:00
L: device=../../../1-1:1.{number}
''')
        blocks.append(self.interface(self.NET_INTERFACE, 'cdc_ether', '02', '06', '00'))
        blocks.append(usb_device('0bdb', '1900', *self.identity))
        return '\n'.join(blocks)

    def paths(self):
        '''Leaf first, as for the serial modem.'''
        paths = []
        for name, number in zip(self.tty_names, self.TTY_INTERFACES):
            paths += [f'/sys/devices/usb1/1-1/1-1:1.{int(number)}/tty/{name}',
                      f'/sys/devices/usb1/1-1/1-1:1.{int(number)}']
        number = int(self.NET_INTERFACE)
        paths += [f'/sys/devices/usb1/1-1/1-1:1.{number}/net/{self.NET}',
                  f'/sys/devices/usb1/1-1/1-1:1.{number}', '/sys/devices/usb1/1-1']
        return paths


def usb_device(vendor, product, manufacturer, name):
    return f'''P: /devices/usb1/1-1
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
A: idVendor={vendor}
A: idProduct={product}
A: manufacturer={manufacturer}
A: product={name}
A: busnum=1
A: devnum=2
'''


# What the network answers out of the box.
DEFAULT_USSD_REPLIES = {
    '*100#': ('Balance: 5.00 EUR\n1: Top up', True),
    '1': ('Top-up requested.', False),
}


# A new SIM's tries, as the cards give them.
PIN_TRIES = 3
PUK_TRIES = 10


class Sim:
    '''The SIM card's files and its lock.'''

    def __init__(self):
        self.imsi = '262011234567890'
        self.iccid = '89492000000000000012'
        self.mnc_length = 2
        self.provider = 'Quillnet'
        self.own_number = '+4915112345678'
        # None: no PIN asked, or it was given.
        self.pin = None
        self.puk = '12345678'
        self.pin_tries = PIN_TRIES
        self.puk_tries = PUK_TRIES

    def locked(self):
        return self.pin is not None

    def wants_puk(self):
        return self.locked() and self.pin_tries == 0

    def locked_error(self):
        '''What a read of the locked SIM answers: it wants its PIN (11) or its PUK (12).'''
        return '+CME ERROR: 12' if self.wants_puk() else '+CME ERROR: 11'

    def unlock(self):
        self.pin = None
        self.pin_tries = PIN_TRIES
        self.puk_tries = PUK_TRIES

    def read_binary(self, file_id):
        '''The contents of an elementary file as hex, or None for a file it lacks.'''
        if file_id == 0x2FE2:  # EF_ICCID: BCD, nibbles swapped, F-padded
            digits = self.iccid + 'F' * (20 - len(self.iccid))
            return ''.join(digits[i + 1] + digits[i] for i in range(0, 20, 2))
        if file_id == 0x6FAD:  # EF_AD: the MNC length in the fourth byte
            return f'000000{self.mnc_length:02X}'
        if file_id == 0x6F46:  # EF_SPN: display condition, then the name, FF-padded
            name = self.provider.encode('ascii').hex().upper()
            return '00' + name + 'FF' * (16 - len(self.provider))
        return None


class Network:
    '''What the network around the modem does.'''

    def __init__(self):
        self.stat = 1
        self.operator_code = '26201'
        self.operator_name = 'Quillnet'
        self.ussd_replies = dict(DEFAULT_USSD_REPLIES)


def ucs2_hex(text):
    return text.encode('utf-16-be').hex().upper()


class AtModem:
    '''The AT command interpreter behind the port.'''

    def __init__(self, sim, network, kind):
        self.sim = sim
        self.network = network
        self.commands = []
        # The ports' pseudo-terminals, while the device is plugged in.
        self.ports = []
        manufacturer, model = kind.identity
        # The Ericsson's packet data connection (AT*ENAP), with no PPP on a port.
        self.nap_connected = False
        self.charset = 'IRA'
        self.cfun = 1
        # Unsolicited result modes ModemManager asked for.
        self.creg_modes = {'CREG': 0, 'CGREG': 0, 'CEREG': 0}
        self.cops_format = 0
        self.contexts = {}
        self.ussd_session = False
        self.data_mode = False
        self.handlers = [
            (r'(E0|E1|V1|Z|&F|Q0|X4|&C1|&D2)?', self.ok),
            (r'\+CMEE=\d', self.ok),
            (r'I', lambda m: self.info(f'{manufacturer} {model}')),
            (r'\+GCAP', lambda m: self.info('+GCAP: +CGSM')),
            (r'\+CGMI', lambda m: self.info(manufacturer)),
            (r'\+CGMM', lambda m: self.info(model)),
            (r'\+CGMR', lambda m: self.info('11.200.01')),
            (r'\+CGSN', lambda m: self.info('353000000000001')),
            (r'\+CSCS=\?', lambda m: self.info('+CSCS: ("IRA","GSM","UCS2")')),
            (r'\+CSCS\?', lambda m: self.info(f'+CSCS: "{self.charset}"')),
            (r'\+CSCS="(IRA|GSM|UCS2)"', self.set_charset),
            (r'\+CPIN\?', self.cpin_query),
            (r'\+CPIN="?(\d+)"?', self.cpin_enter),
            (r'\+CPIN="(\d+)","(\d+)"', self.cpin_enter_puk),
            (r'\+CSIM=10,"00(20|2C)00(01|81)00"', self.csim_tries),
            (r'\+CIMI', lambda m: self.sim_info(self.sim.imsi)),
            (r'\+CRSM=176,(\d+),0,0,(\d+)', self.crsm_read),
            (r'\+CNUM', lambda m: self.sim_info(
                f'+CNUM: "","{self.sim.own_number}",145')),
            (r'\+CFUN\?', lambda m: self.info(f'+CFUN: {self.cfun}')),
            (r'\+CFUN=(\d)(,\d)?', self.set_cfun),
            (r'\+(CREG|CGREG|CEREG)=\?', lambda m: self.info(f'+{m[1]}: (0-2)')),
            (r'\+(CREG|CGREG|CEREG)=(\d)', self.set_creg_mode),
            (r'\+(CREG|CGREG|CEREG)\?', self.creg_query),
            (r'\+COPS=3,(\d)', self.set_cops_format),
            (r'\+COPS=0', self.ok),
            (r'\+COPS\?', self.cops_query),
            (r'\+CSQ', lambda m: self.info('+CSQ: 20,99')),
            (r'\+CGDCONT=\?', lambda m: self.info('+CGDCONT: (1-10),"IP",,,(0-2),(0-4)')),
            (r'\+CGDCONT\?', self.cgdcont_query),
            (r'\+CGDCONT=(\d+),"([A-Z0-9]+)","([^"]*)".*', self.cgdcont_set),
            (r'\+CGACT\?', lambda m: self.info(
                *[f'+CGACT: {cid},{int(self.data_mode)}' for cid in sorted(self.contexts)])),
            (r'D\*99(\*\*\*(\d+))?#', self.dial),
            (r'H', self.hang_up_command),
            (r'\+CUSD=\?', lambda m: self.info('+CUSD: (0,1,2)')),
            (r'\+CUSD=([01])', self.ok),
            (r'\+CUSD=1,"([^"]*)"(,\d+)?', self.ussd_request),
            (r'\+CUSD=2', self.ussd_cancel),
            # Not an Icera chip, said so that the probe does not ask again.
            (r'%IPSYS\?', self.ok),
        ]
        if kind is EricssonModem:
            self.handlers += [
                (r'\*EMRDY\?', lambda m: self.info('*EMRDY: 1')),
                # The tries left: PIN, PUK, PIN2, PUK2.
                (r'\*EPIN\?', lambda m: self.info(
                    f'*EPIN: {self.sim.pin_tries}, {self.sim.puk_tries}, {PIN_TRIES}, '
                    f'{PUK_TRIES}')),
                (r'(\*E2NAP|\*ERINFO|\*EIAD|\*EPEE|\+CMER|\+CR|\+CRC)=\d', self.ok),
                (r'\+CGSMS=\d|\+CNMI=.*|\+CSCA=.*', self.ok),
                (r'\*EIAAUW=\d+,1,"[^"]*","[^"]*".*', self.ok),
                (r'\*ENAP=1,(\d+)', self.nap_connect),
                (r'\*ENAP=0', self.nap_disconnect),
                (r'\*ENAP\?', lambda m: self.info(f'*ENAP: {int(self.nap_connected)}')),
                (r'\*E2IPCFG\?', lambda m: self.info(
                    '*E2IPCFG: (1,"10.64.12.7")(2,"10.64.12.1")(3,"10.64.0.53")')),
            ]

    # Results -------------------------------------------------------------------
    def ok(self, _match=None):
        return [], 'OK'

    def info(self, *lines):
        return list(lines), 'OK'

    def sim_info(self, *lines):
        if self.sim.locked():
            return [], self.sim.locked_error()
        return list(lines), 'OK'

    def encode(self, text):
        return ucs2_hex(text) if self.charset == 'UCS2' else text

    def decode(self, text):
        if self.charset == 'UCS2' and re.fullmatch(r'([0-9A-Fa-f]{4})+', text):
            return bytes.fromhex(text).decode('utf-16-be')
        return text

    # Commands ------------------------------------------------------------------
    def set_charset(self, match):
        self.charset = match[1]
        return self.ok()

    def cpin_query(self, _match):
        if not self.sim.locked():
            return self.info('+CPIN: READY')
        return self.info('+CPIN: SIM PUK' if self.sim.wants_puk() else '+CPIN: SIM PIN')

    def cpin_enter(self, match):
        if not self.sim.locked():
            return [], '+CME ERROR: 3'
        if self.sim.wants_puk():
            return [], '+CME ERROR: 12'
        if match[1] != self.sim.pin:
            self.sim.pin_tries -= 1
            return [], '+CME ERROR: 16'
        self.sim.unlock()
        return self.ok()

    def cpin_enter_puk(self, match):
        if not self.sim.wants_puk():
            return [], '+CME ERROR: 3'
        if self.sim.puk_tries == 0:
            return [], '+CME ERROR: 13'
        if match[1] != self.sim.puk:
            self.sim.puk_tries -= 1
            return [], '+CME ERROR: 16'
        self.sim.unlock()
        return self.ok()

    def csim_tries(self, match):
        '''VERIFY (20) or RESET RETRY COUNTER (2C) of PIN1/PUK1 (01) or PIN2/PUK2 (81)
        without data: the card's status 63Cx, x the tries left.'''
        first = match[2] == '01'
        if match[1] == '20':
            tries = self.sim.pin_tries if first else PIN_TRIES
        else:
            tries = self.sim.puk_tries if first else PUK_TRIES
        return self.info(f'+CSIM: 4,"63C{tries:X}"')

    def crsm_read(self, match):
        if self.sim.locked():
            return [], self.sim.locked_error()
        contents = self.sim.read_binary(int(match[1]))
        if contents is None:
            return self.info('+CRSM: 106,130')
        return self.info(f'+CRSM: 144,0,"{contents}"')

    def set_cfun(self, match):
        self.cfun = int(match[1])
        GLib.idle_add(self.send_registration)
        return self.ok()

    def registration_stat(self):
        return self.network.stat if self.cfun == 1 and not self.sim.locked() else 0

    def creg_line(self, name, with_mode):
        stat = self.registration_stat()
        mode = self.creg_modes[name]
        fields = [str(mode)] if with_mode else []
        fields.append(str(stat))
        if mode == 2 and stat in (1, 5):
            fields += ['"00A1"', '"00001234"', '7']
        return f'+{name}: ' + ','.join(fields)

    def set_creg_mode(self, match):
        self.creg_modes[match[1]] = int(match[2])
        return self.ok()

    def creg_query(self, match):
        return self.info(self.creg_line(match[1], True))

    def send_registration(self):
        for name, mode in self.creg_modes.items():
            if mode:
                self.unsolicited(self.creg_line(name, False))
        return False

    def set_cops_format(self, match):
        self.cops_format = int(match[1])
        return self.ok()

    def cops_query(self, _match):
        if self.registration_stat() not in (1, 5):
            return self.info('+COPS: 0')
        name = (self.network.operator_code if self.cops_format == 2
                else self.encode(self.network.operator_name))
        return self.info(f'+COPS: 0,{self.cops_format},"{name}",7')

    def cgdcont_query(self, _match):
        return self.info(*[f'+CGDCONT: {cid},"{pdp}","{apn}","0.0.0.0",0,0'
                           for cid, (pdp, apn) in sorted(self.contexts.items())])

    def cgdcont_set(self, match):
        self.contexts[int(match[1])] = (match[2], self.decode(match[3]))
        return self.ok()

    def dial(self, match):
        if self.registration_stat() not in (1, 5):
            return [], 'NO CARRIER'
        self.data_mode = True
        return [], 'CONNECT 100000000'

    def nap_connect(self, match):
        if self.registration_stat() not in (1, 5) or int(match[1]) not in self.contexts:
            return [], '+CME ERROR: 148'
        GLib.timeout_add(20, self.set_nap, True)
        return self.ok()

    def nap_disconnect(self, _match):
        GLib.timeout_add(20, self.set_nap, False)
        return self.ok()

    def set_nap(self, connected):
        self.nap_connected = connected
        self.unsolicited(f'*E2NAP: {int(connected)}')
        return False

    def hang_up_command(self, _match):
        self.data_mode = False
        return self.ok()

    def ussd_request(self, match):
        if self.registration_stat() not in (1, 5):
            return [], '+CME ERROR: 30'
        text = self.decode(match[1])
        GLib.timeout_add(20, self.ussd_answer, text)
        return self.ok()

    def ussd_answer(self, text):
        entry = self.network.ussd_replies.get(text)
        if entry is None:
            self.ussd_session = False
            self.unsolicited('+CUSD: 4')
            return False
        reply, expects_response = entry
        self.ussd_session = expects_response
        self.send_ussd(reply, expects_response)
        return False

    def send_ussd(self, text, expects_response):
        self.ussd_session = expects_response
        dcs = 72 if self.charset == 'UCS2' else 15
        self.unsolicited(f'+CUSD: {1 if expects_response else 0},"{self.encode(text)}",{dcs}')

    def ussd_cancel(self, _match):
        self.ussd_session = False
        return self.ok()

    # The line ------------------------------------------------------------------
    def execute(self, line):
        '''The response to one command line: its information lines and result code.'''
        self.commands.append(line)
        if not line.upper().startswith('AT'):
            return []
        body = line[2:]
        lines = []
        # Several commands may share a line, separated by ';' (AT+COPS=3,2;+COPS?).
        for part in body.split(';') if body else ['']:
            for pattern, handler in self.handlers:
                match = re.fullmatch(pattern, part, re.IGNORECASE)
                if match:
                    info, result = handler(match)
                    lines += info
                    break
            else:
                return lines + ['ERROR']
            if result != 'OK':
                return lines + [result]
        return lines + ['OK']

    def unsolicited(self, line):
        if not self.data_mode:
            for port in self.ports:
                port.write([line])



class Port:
    '''The pseudo-terminal's master side, where the modem reads and answers.'''

    def __init__(self, fd, modem):
        self.fd = fd
        self.modem = modem
        self.buffer = b''
        self.watch = GLib.io_add_watch(fd, GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, self.readable)

    def close(self):
        if self.watch:
            GLib.source_remove(self.watch)
            self.watch = None
        # A look again that is still due finds nothing to watch.
        self.fd = None

    def write(self, lines):
        try:
            os.write(self.fd, b''.join(b'\r\n' + line.encode('utf-8') + b'\r\n' for line in lines))
        except OSError:
            pass

    def readable(self, _fd, condition):
        if not condition & GLib.IO_IN:
            # Nobody has the port open: DTR dropped, which ends a data call. Look again
            # in a moment rather than spin.
            self.modem.data_mode = False
            self.watch = None
            GLib.timeout_add(50, self.rewatch)
            return False
        try:
            self.buffer += os.read(self.fd, 4096)
        except OSError:
            return True
        if self.modem.data_mode:
            # PPP frames nobody answers; "+++" brings the command mode back.
            if b'+++' in self.buffer:
                self.modem.data_mode = False
                self.write(['OK'])
            self.buffer = b''
            return True
        while b'\r' in self.buffer:
            line, self.buffer = self.buffer.split(b'\r', 1)
            line = line.strip(b'\n ').decode('utf-8', 'replace')
            if line:
                self.write(self.modem.execute(line))
        return True

    def rewatch(self):
        if self.watch is None and self.fd is not None:
            self.watch = GLib.io_add_watch(self.fd, GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR,
                                           self.readable)
        return False


class PortIoctls(UMockdev.IoctlBase):
    '''The serial line's ioctls that a pseudo-terminal refuses: the exclusive lock that
    ModemManager takes, and the modem control lines.'''

    ACCEPTED = (termios.TIOCEXCL, termios.TIOCNXCL, termios.TIOCMGET, termios.TIOCMBIS,
                termios.TIOCMBIC, termios.TIOCMSET)

    def do_handle_ioctl(self, client):
        if client.get_request() in self.ACCEPTED:
            client.complete(0, 0)
            return True
        return False


class Control(dbus.service.Object):
    def __init__(self, bus, testbed, modem, kind):
        super().__init__(bus, CONTROL_PATH)
        self.testbed = testbed
        self.modem = modem
        self.kind = kind
        self.ioctls = PortIoctls()
        self.plugs = 0
        self.device = None

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='as')
    def Plug(self):
        if self.device:
            return self.device.ports()
        # New ttys each time, as the kernel may number them: umockdev keeps a removed
        # port's pseudo-terminal under its name.
        device = self.kind(self.plugs)
        if not self.testbed.add_from_string(device.description()):
            raise dbus.exceptions.DBusException('the device could not be made',
                                                name=CONTROL_IFACE + '.Failed')
        self.plugs += 1
        self.device = device
        self.modem.data_mode = False
        self.modem.nap_connected = False
        for name in device.ttys():
            node = f'/dev/{name}'
            self.testbed.attach_ioctl(node, self.ioctls)
            self.modem.ports.append(Port(self.testbed.get_dev_fd(node), self.modem))
        return device.ports()

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='as')
    def Unplug(self):
        if not self.device:
            return dbus.Array([], signature='s')
        for port in self.modem.ports:
            port.close()
        self.modem.ports.clear()
        for name in self.device.ttys():
            self.testbed.detach_ioctl(f'/dev/{name}')
        for path in self.device.paths():
            self.testbed.remove_device(path)
        ports, self.device = self.device.ports(), None
        return ports

    @dbus.service.method(CONTROL_IFACE, in_signature='u', out_signature='')
    def SetRegistration(self, stat):
        self.modem.network.stat = int(stat)
        self.modem.send_registration()

    @dbus.service.method(CONTROL_IFACE, in_signature='ssb', out_signature='')
    def SetUssdReply(self, request, reply, expects_response):
        self.modem.network.ussd_replies[str(request)] = (str(reply), bool(expects_response))

    @dbus.service.method(CONTROL_IFACE, in_signature='sb', out_signature='')
    def SendUssd(self, text, expects_response):
        self.modem.send_ussd(str(text), bool(expects_response))

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='')
    def HangUp(self):
        if self.modem.data_mode and self.modem.ports:
            self.modem.data_mode = False
            self.modem.ports[0].write(['NO CARRIER'])
        elif self.modem.nap_connected:
            self.modem.set_nap(False)

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='as')
    def Commands(self):
        return dbus.Array(self.modem.commands, signature='s')

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='')
    def ClearCommands(self):
        self.modem.commands.clear()

    @dbus.service.method(CONTROL_IFACE, in_signature='s', out_signature='')
    def SetSimPin(self, pin):
        self.modem.sim.pin = str(pin) or None

    @dbus.service.method(CONTROL_IFACE, in_signature='suu', out_signature='')
    def SetSimPuk(self, puk, pin_tries, puk_tries):
        self.modem.sim.puk = str(puk)
        self.modem.sim.pin_tries = int(pin_tries)
        self.modem.sim.puk_tries = int(puk_tries)


def main():
    if 'libumockdev-preload' not in os.environ.get('LD_PRELOAD', ''):
        print('error: not under umockdev-wrapper: umockdev\'s preload library is not active',
              file=sys.stderr)
        return UNAVAILABLE
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    testbed = UMockdev.Testbed.new()
    sys_dir = testbed.get_sys_dir()
    kind = EricssonModem if sys.argv[1:] == ['--ericsson'] else SerialModem
    # The drivers the device's links name: ModemManager filters out dangling ones.
    for driver in kind.drivers:
        os.makedirs(os.path.join(sys_dir, 'bus', driver), exist_ok=True)
    modem = AtModem(Sim(), Network(), kind)
    bus = dbus.SystemBus()
    control = Control(bus, testbed, modem, kind)
    control.Plug()
    print(testbed.get_root_dir(), flush=True)
    name = dbus.service.BusName(CONTROL_NAME, bus)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    name.get_bus().close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
