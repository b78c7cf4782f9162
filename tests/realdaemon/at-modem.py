#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
'''A USB serial modem for ModemManager, made of umockdev's sysfs and /dev and an
AT-command responder on the pseudo-terminal behind its port.

Run it under umockdev-wrapper, with DBUS_SYSTEM_BUS_ADDRESS naming the private bus:
  umockdev-wrapper /usr/bin/python3 at-modem.py
It prints the umockdev root (UMOCKDEV_DIR for ModemManager, which then runs with
umockdev's preload library) on its first line, then takes the name CONTROL_NAME on the
bus for the tests' control methods (interface CONTROL_IFACE on CONTROL_PATH):

  Plug() -> s                     the modem's USB device and its port appear: the
                                  port's name (ttyUSB0, then ttyUSB1, ...)
  Unplug() -> s                   they go: the port's name
  SetRegistration(u stat)         the network's +CREG/+CGREG/+CEREG status (0 not
                                  registered, 1 home, 2 searching, 3 denied, 5 roaming),
                                  sent unsolicited when ModemManager asked for it
  SetUssdReply(s request, s reply, b expects_response)
                                  what the network answers to a USSD command or answer
  SendUssd(s text, b expects_response)
                                  a network-initiated USSD request (or notification)
  HangUp()                        the network ends the data call: NO CARRIER, and the
                                  port takes commands again
  Commands() -> as                every command line received, in order
  ClearCommands()
  SetSimPin(s pin)                the SIM asks for this PIN before it can be read
                                  (AT+CPIN? says "SIM PIN" until AT+CPIN="PIN"); an
                                  empty one: no PIN

The modem answers what ModemManager's generic plug-in sends: probing and identity,
the SIM (+CPIN, +CIMI, +CRSM reads of the ICCID, the MNC length and the provider name,
+CNUM), power (+CFUN), registration (+CREG, +CGREG, +CEREG, +COPS), signal (+CSQ),
contexts and dialling (+CGDCONT, ATD: the port then carries PPP, which nobody speaks
here, until it is closed, which drops DTR, or "+++" comes), and USSD (+CUSD, in the
character set that +CSCS chose, UCS2 for anything beyond ASCII). Anything else
answers ERROR.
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

# A vendor id that no plug-in of ModemManager claims: the generic plug-in takes it.
VENDOR_ID = 'f0ff'
PRODUCT_ID = '0001'


def device_description(port, minor):
    '''The modem's USB device, its interface and its port, in umockdev's format. The
    port's driver is the kernel's usb-serial one: ModemManager lets such a port through
    its filter.'''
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

P: /devices/usb1/1-1
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
A: idVendor={VENDOR_ID}
A: idProduct={PRODUCT_ID}
A: manufacturer=Veltmo
A: product=VM-2200
A: busnum=1
A: devnum=2
'''


def device_paths(port):
    '''Leaf first: umockdev removes only a device's own class and bus links.'''
    return [f'/sys/devices/usb1/1-1/1-1:1.0/{port}/tty/{port}',
            f'/sys/devices/usb1/1-1/1-1:1.0/{port}', '/sys/devices/usb1/1-1/1-1:1.0',
            '/sys/devices/usb1/1-1']


# What the network answers out of the box.
DEFAULT_USSD_REPLIES = {
    '*100#': ('Balance: 5.00 EUR\n1: Top up', True),
    '1': ('Top-up requested.', False),
}


class Sim:
    '''The SIM card's files and its lock.'''

    def __init__(self):
        self.imsi = '262011234567890'
        self.iccid = '89492000000000000012'
        self.mnc_length = 2
        self.provider = 'Quillnet'
        self.own_number = '+4915112345678'
        # None: no PIN asked.
        self.pin = None

    def locked(self):
        return self.pin is not None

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

    def __init__(self, sim, network):
        self.sim = sim
        self.network = network
        self.commands = []
        self.port = None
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
            (r'I', lambda m: self.info('Veltmo VM-2200')),
            (r'\+GCAP', lambda m: self.info('+GCAP: +CGSM')),
            (r'\+CGMI', lambda m: self.info('Veltmo')),
            (r'\+CGMM', lambda m: self.info('VM-2200')),
            (r'\+CGMR', lambda m: self.info('11.200.01')),
            (r'\+CGSN', lambda m: self.info('353000000000001')),
            (r'\+CSCS=\?', lambda m: self.info('+CSCS: ("IRA","GSM","UCS2")')),
            (r'\+CSCS\?', lambda m: self.info(f'+CSCS: "{self.charset}"')),
            (r'\+CSCS="(IRA|GSM|UCS2)"', self.set_charset),
            (r'\+CPIN\?', self.cpin_query),
            (r'\+CPIN="?(\d+)"?', self.cpin_enter),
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

    # Results -------------------------------------------------------------------
    def ok(self, _match=None):
        return [], 'OK'

    def info(self, *lines):
        return list(lines), 'OK'

    def sim_info(self, *lines):
        if self.sim.locked():
            return [], '+CME ERROR: 11'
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
        return self.info('+CPIN: SIM PIN' if self.sim.locked() else '+CPIN: READY')

    def cpin_enter(self, match):
        if not self.sim.locked():
            return [], '+CME ERROR: 3'
        if match[1] != self.sim.pin:
            return [], '+CME ERROR: 16'
        self.sim.pin = None
        return self.ok()

    def crsm_read(self, match):
        if self.sim.locked():
            return [], '+CME ERROR: 11'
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
        if self.port and not self.data_mode:
            self.port.write([line])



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
    def __init__(self, bus, testbed, modem):
        super().__init__(bus, CONTROL_PATH)
        self.testbed = testbed
        self.modem = modem
        self.ioctls = PortIoctls()
        self.plugs = 0
        self.port_name = None

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='s')
    def Plug(self):
        if self.modem.port:
            return self.port_name
        # A new port each time, as the kernel may number it: umockdev keeps a removed
        # port's pseudo-terminal under its name.
        self.port_name = f'ttyUSB{self.plugs}'
        if not self.testbed.add_from_string(device_description(self.port_name, self.plugs)):
            raise dbus.exceptions.DBusException('the device could not be made',
                                                name=CONTROL_IFACE + '.Failed')
        self.plugs += 1
        node = f'/dev/{self.port_name}'
        self.testbed.attach_ioctl(node, self.ioctls)
        self.modem.data_mode = False
        self.modem.port = Port(self.testbed.get_dev_fd(node), self.modem)
        return self.port_name

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='s')
    def Unplug(self):
        if not self.modem.port:
            return ''
        self.modem.port.close()
        self.modem.port = None
        self.testbed.detach_ioctl(f'/dev/{self.port_name}')
        for device in device_paths(self.port_name):
            self.testbed.remove_device(device)
        return self.port_name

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
        if self.modem.data_mode and self.modem.port:
            self.modem.data_mode = False
            self.modem.port.write(['NO CARRIER'])

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='as')
    def Commands(self):
        return dbus.Array(self.modem.commands, signature='s')

    @dbus.service.method(CONTROL_IFACE, in_signature='', out_signature='')
    def ClearCommands(self):
        self.modem.commands.clear()

    @dbus.service.method(CONTROL_IFACE, in_signature='s', out_signature='')
    def SetSimPin(self, pin):
        self.modem.sim.pin = str(pin) or None


def main():
    if 'libumockdev-preload' not in os.environ.get('LD_PRELOAD', ''):
        print('error: not under umockdev-wrapper: umockdev\'s preload library is not active',
              file=sys.stderr)
        return UNAVAILABLE
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    testbed = UMockdev.Testbed.new()
    sys_dir = testbed.get_sys_dir()
    # The drivers the device's links name: ModemManager filters out dangling ones.
    for driver in ('usb/drivers/option', 'usb-serial/drivers/option1'):
        os.makedirs(os.path.join(sys_dir, 'bus', driver), exist_ok=True)
    modem = AtModem(Sim(), Network())
    bus = dbus.SystemBus()
    control = Control(bus, testbed, modem)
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
