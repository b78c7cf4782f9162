<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>dashboard::ApnChoiceDialog</name>
    <message>
        <source>Access point</source>
        <translation>Zugangspunkt</translation>
    </message>
    <message>
        <source>%1 has several access points to the internet. Which one is for your SIM? The dashboard remembers the choice.</source>
        <translation>%1 hat mehrere Zugangspunkte ins Internet. Welcher gilt für Ihre SIM-Karte? Das Dashboard merkt sich die Wahl.</translation>
    </message>
</context>
<context>
    <name>dashboard::DashboardWindow</name>
    <message>
        <source>Modem: ModemManager</source>
        <translation>Modem: ModemManager</translation>
    </message>
    <message>
        <source>Modem: simulated</source>
        <translation>Modem: simuliert</translation>
    </message>
    <message>
        <source>Modem: ModemManager (it was on the system bus at start)</source>
        <translation>Modem: ModemManager (beim Start auf dem Systembus)</translation>
    </message>
    <message>
        <source>Modem: simulated (ModemManager was not on the system bus at start)</source>
        <translation>Modem: simuliert (ModemManager war beim Start nicht auf dem Systembus)</translation>
    </message>
    <message>
        <source>ModemManager (org.freedesktop.ModemManager1) is not on the system bus; waiting for it</source>
        <translation>ModemManager (org.freedesktop.ModemManager1) ist nicht auf dem Systembus; warte darauf</translation>
    </message>
    <message>
        <source>Host application of the main-toolbar plug-in.</source>
        <translation>Host-Anwendung des Hauptsymbolleisten-Plug-ins.</translation>
    </message>
    <message>
        <source>Qt %1 (built with Qt %2)</source>
        <translation>Qt %1 (erstellt mit Qt %2)</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Lizenz: %1</translation>
    </message>
    <message>
        <source>Plug-in: %1</source>
        <translation>Plug-in: %1</translation>
    </message>
    <message>
        <source>not loaded</source>
        <translation>nicht geladen</translation>
    </message>
    <message>
        <source>Verification data:</source>
        <translation>Prüfdaten:</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no verification data</comment>
        <translation>keine</translation>
    </message>
    <message>
        <source>About maintoolbar-dashboard</source>
        <translation>Über maintoolbar-dashboard</translation>
    </message>
    <message>
        <source>Main toolbar dashboard (modem on ModemManager)</source>
        <translation>Dashboard der Hauptsymbolleiste (Modem über ModemManager)</translation>
    </message>
    <message>
        <source>Main toolbar dashboard (%1)</source>
        <translation>Dashboard der Hauptsymbolleiste (%1)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About maintoolbar-dashboard</source>
        <translation>Ü&amp;ber maintoolbar-dashboard</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>Sprache: %1</translation>
    </message>
    <message>
        <source>Current plug-in: %1</source>
        <translation>Aktuelles Plug-in: %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no plug-in</comment>
        <translation>keines</translation>
    </message>
    <message>
        <source>Customisation: %1</source>
        <translation>Anpassung: %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Page: %1</source>
        <translation>Seite: %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no page</comment>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>dashboard::FailureText</name>
    <message>
        <source>the connection is not known.</source>
        <translation>Die Verbindung ist nicht bekannt.</translation>
    </message>
    <message>
        <source>a setting of the connection was refused.</source>
        <translation>Eine Einstellung der Verbindung wurde abgelehnt.</translation>
    </message>
    <message>
        <source>you are not allowed to store connections.</source>
        <translation>Sie dürfen keine Verbindungen speichern.</translation>
    </message>
    <message>
        <source>The PIN was not taken</source>
        <translation>Die PIN wurde nicht angenommen</translation>
    </message>
    <message>
        <source>The PUK was not taken</source>
        <translation>Der PUK wurde nicht angenommen</translation>
    </message>
    <message>
        <source>the code was wrong.</source>
        <translation>Der Code war falsch.</translation>
    </message>
    <message>
        <source>the SIM card wants its PIN or PUK.</source>
        <translation>Die SIM-Karte verlangt ihre PIN oder ihren PUK.</translation>
    </message>
    <message>
        <source>the SIM card is blocked.</source>
        <translation>Die SIM-Karte ist gesperrt.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Verbindung nicht möglich</translation>
    </message>
    <message>
        <source>Could not disconnect</source>
        <translation>Trennen nicht möglich</translation>
    </message>
    <message>
        <source>The USSD request was not answered</source>
        <translation>Die USSD-Anfrage wurde nicht beantwortet</translation>
    </message>
    <message>
        <source>The USSD answer was not taken</source>
        <translation>Die USSD-Antwort wurde nicht angenommen</translation>
    </message>
    <message>
        <source>The USSD session could not be ended</source>
        <translation>Die USSD-Sitzung ließ sich nicht beenden</translation>
    </message>
    <message>
        <source>the system bus cannot be reached.</source>
        <translation>Der Systembus ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>ModemManager is not running.</source>
        <translation>ModemManager läuft nicht.</translation>
    </message>
    <message>
        <source>ModemManager left the system bus before it answered.</source>
        <translation>ModemManager hat den Systembus vor seiner Antwort verlassen.</translation>
    </message>
    <message>
        <source>there is no modem.</source>
        <translation>Es ist kein Modem vorhanden.</translation>
    </message>
    <message>
        <source>ModemManager did not answer in time.</source>
        <translation>ModemManager hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>you are not allowed to do this.</source>
        <translation>Dazu fehlt Ihnen die Berechtigung.</translation>
    </message>
    <message>
        <source>the modem is not ready for it.</source>
        <translation>Das Modem ist dafür nicht bereit.</translation>
    </message>
    <message>
        <source>the modem is busy with another request.</source>
        <translation>Das Modem ist mit einer anderen Anfrage beschäftigt.</translation>
    </message>
    <message>
        <source>the modem does not support it.</source>
        <translation>Das Modem unterstützt das nicht.</translation>
    </message>
    <message>
        <source>the SIM card is missing, locked or not usable.</source>
        <translation>Die SIM-Karte fehlt, ist gesperrt oder nicht nutzbar.</translation>
    </message>
    <message>
        <source>the network or the modem refused it.</source>
        <translation>Das Netz oder das Modem hat es abgelehnt.</translation>
    </message>
    <message>
        <source>the network did not take the call.</source>
        <translation>Das Netz hat die Verbindung nicht angenommen.</translation>
    </message>
    <message>
        <source>the modem reported an error.</source>
        <translation>Das Modem hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1: what was asked (&quot;Could not connect&quot;), %2: why it did not happen</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>dashboard::LogPane</name>
    <message>
        <source>Plug-in log</source>
        <translation>Plug-in-Protokoll</translation>
    </message>
    <message>
        <source>Filter, e.g. onTriggeredConfigItems</source>
        <translation>Filter, z. B. onTriggeredConfigItems</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Addresses the plug-in opened</source>
        <translation>Vom Plug-in geöffnete Adressen</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Also hand every address to the desktop&apos;s browser</source>
        <translation>Jede Adresse auch an den Browser des Desktops übergeben</translation>
    </message>
    <message>
        <source>&amp;Addresses the plug-in opened</source>
        <translation>Vom Plug-in geöffnete &amp;Adressen</translation>
    </message>
</context>
<context>
    <name>dashboard::ModemHomePage</name>
    <message>
        <source>NetworkManager connection</source>
        <translation>NetworkManager-Verbindung</translation>
    </message>
    <message>
        <source>IPv4 addresses</source>
        <translation>IPv4-Adressen</translation>
    </message>
    <message>
        <source>IPv6 addresses</source>
        <translation>IPv6-Adressen</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS-Server</translation>
    </message>
    <message>
        <source>NetworkManager is not running</source>
        <translation>NetworkManager läuft nicht</translation>
    </message>
    <message>
        <source>the modem is not managed by NetworkManager</source>
        <translation>NetworkManager verwaltet das Modem nicht</translation>
    </message>
    <message>
        <source>%1 (activating)</source>
        <translation>%1 (wird aktiviert)</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Netzbetreiber</translation>
    </message>
    <message>
        <source>Operator id</source>
        <translation>Betreiberkennung</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Registrierung</translation>
    </message>
    <message>
        <source>Access technology</source>
        <translation>Zugangstechnik</translation>
    </message>
    <message>
        <source>Signal quality</source>
        <translation>Signalqualität</translation>
    </message>
    <message>
        <source>IMSI</source>
        <translation>IMSI</translation>
    </message>
    <message>
        <source>Own number</source>
        <translation>Eigene Nummer</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>not registered</source>
        <translation>nicht registriert</translation>
    </message>
    <message>
        <source>home network</source>
        <translation>Heimatnetz</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>sucht</translation>
    </message>
    <message>
        <source>denied</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>roaming</source>
        <translation>Roaming</translation>
    </message>
    <message>
        <source>emergency calls only</source>
        <translation>nur Notrufe</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>other</source>
        <translation>andere</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>SIM locked</source>
        <translation>SIM gesperrt</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>deaktiviert</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>nicht verbunden</translation>
    </message>
    <message>
        <source>disconnecting</source>
        <translation>wird getrennt</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>verbindet</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>ModemManager is not running</source>
        <translation>ModemManager läuft nicht</translation>
    </message>
    <message>
        <source>no modem</source>
        <translation>kein Modem</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>initializing</source>
        <translation>wird eingerichtet</translation>
    </message>
    <message>
        <source>SIM lock</source>
        <translation>SIM-Sperre</translation>
    </message>
    <message>
        <source>Access point</source>
        <translation>Zugangspunkt</translation>
    </message>
    <message>
        <source>Enter the SIM&apos;s code…</source>
        <translation>Code der SIM-Karte eingeben …</translation>
    </message>
    <message>
        <source>%1 (from the configuration)</source>
        <translation>%1 (aus der Konfiguration)</translation>
    </message>
    <message>
        <source>%1 (from the provider database: %2, %3)</source>
        <translation>%1 (aus der Anbieterdatenbank: %2, %3)</translation>
    </message>
    <message>
        <source>%1 (your choice for %2: %3)</source>
        <translation>%1 (Ihre Wahl für %2: %3)</translation>
    </message>
    <message>
        <source>none: no setting and no entry in the provider database</source>
        <translation>keiner: keine Einstellung und kein Eintrag in der Anbieterdatenbank</translation>
    </message>
    <message>
        <source>blocked: no tries left for the %1</source>
        <translation>gesperrt: kein Versuch mehr für die %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 wanted, %n tries left</source>
        <translation>
            <numerusform>%1 verlangt, noch %n Versuch</numerusform>
            <numerusform>%1 verlangt, noch %n Versuche</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 wanted</source>
        <translation>%1 verlangt</translation>
    </message>
    <message>
        <source>%1 wanted, last try</source>
        <translation>%1 verlangt, letzter Versuch</translation>
    </message>
</context>
<context>
    <name>dashboard::PluginPages</name>
    <message>
        <source>Connection overview: network, signal and the data session.</source>
        <translation>Verbindungsübersicht: Netz, Signal und die Datensitzung.</translation>
    </message>
    <message>
        <source>Traffic of the current session and of this month.</source>
        <translation>Datenverkehr der aktuellen Sitzung und dieses Monats.</translation>
    </message>
    <message>
        <source>Text messages on the SIM card and on this computer.</source>
        <translation>Kurznachrichten auf der SIM-Karte und auf diesem Computer.</translation>
    </message>
    <message>
        <source>The phone book of the SIM card.</source>
        <translation>Das Telefonbuch der SIM-Karte.</translation>
    </message>
    <message>
        <source>Service codes sent to the network and their answers.</source>
        <translation>An das Netz gesendete Dienstcodes und ihre Antworten.</translation>
    </message>
    <message>
        <source>Network, profile and security settings of the modem.</source>
        <translation>Netz-, Profil- und Sicherheitseinstellungen des Modems.</translation>
    </message>
    <message>
        <source>UI plug-in %1.</source>
        <translation>UI-Plug-in %1.</translation>
    </message>
    <message>
        <source>Last USSD start: mode %1.</source>
        <translation>Letzter USSD-Start: Modus %1.</translation>
    </message>
    <message>
        <source>The USSD window was opened.</source>
        <translation>Das USSD-Fenster wurde geöffnet.</translation>
    </message>
    <message>
        <source>No USSD session started yet.</source>
        <translation>Noch keine USSD-Sitzung gestartet.</translation>
    </message>
</context>
<context>
    <name>dashboard::SimCodeDialog</name>
    <message>
        <source>SIM code</source>
        <translation>Code der SIM-Karte</translation>
    </message>
    <message>
        <source>The SIM is blocked: it takes no code any more. Your operator can give you a new SIM.</source>
        <translation>Die SIM-Karte ist gesperrt: Sie nimmt keinen Code mehr an. Ihr Netzbetreiber kann Ihnen eine neue SIM-Karte geben.</translation>
    </message>
    <message>
        <source>Wrong %1.</source>
        <translation>Falsche %1.</translation>
    </message>
    <message>
        <source>The PIN was wrong too often: the SIM now wants its PUK.</source>
        <translation>Die PIN war zu oft falsch: Die SIM-Karte verlangt jetzt ihre PUK.</translation>
    </message>
    <message>
        <source>Enter the %1 and a new PIN for the SIM.</source>
        <translation>Geben Sie die %1 und eine neue PIN für die SIM-Karte ein.</translation>
    </message>
    <message>
        <source>Enter the %1 of the SIM.</source>
        <translation>Geben Sie die %1 der SIM-Karte ein.</translation>
    </message>
    <message>
        <source>This is the last try: a wrong %1 blocks the SIM for good.</source>
        <translation>Dies ist der letzte Versuch: Eine falsche %1 sperrt die SIM-Karte endgültig.</translation>
    </message>
    <message>
        <source>This is the last try: after a wrong %1 the SIM wants its PUK.</source>
        <translation>Dies ist der letzte Versuch: Nach einer falschen %1 verlangt die SIM-Karte ihre PUK.</translation>
    </message>
    <message numerus="yes">
        <source>%n tries left.</source>
        <translation>
            <numerusform>Noch %n Versuch.</numerusform>
            <numerusform>Noch %n Versuche.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>New PIN:</source>
        <translation>Neue PIN:</translation>
    </message>
    <message>
        <source>New PIN again:</source>
        <translation>Neue PIN noch einmal:</translation>
    </message>
    <message>
        <source>PIN2</source>
        <translation>PIN2</translation>
    </message>
    <message>
        <source>PUK</source>
        <translation>PUK</translation>
    </message>
    <message>
        <source>PUK2</source>
        <translation>PUK2</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>network unblocking code</source>
        <translation>Netz-PUK</translation>
    </message>
    <message>
        <source>network code</source>
        <translation>Netz-PIN</translation>
    </message>
</context>
<context>
    <name>dashboard::SimulatorPanel</name>
    <message>
        <source>Simulator</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Customisation</source>
        <translation>Anpassung</translation>
    </message>
    <message>
        <source>Customisation name the device reports; the toolbar reads its configuration once, at start-up</source>
        <translation>Anpassungsname, den das Gerät meldet; die Symbolleiste liest ihre Konfiguration einmal, beim Start</translation>
    </message>
    <message>
        <source>IMSI</source>
        <translation>IMSI</translation>
    </message>
    <message>
        <source>Own number</source>
        <translation>Eigene Nummer</translation>
    </message>
    <message>
        <source>Service status</source>
        <translation>Dienststatus</translation>
    </message>
    <message>
        <source>Network service status; 2 makes the toolbar query the USSD state a second later</source>
        <translation>Status des Netzdienstes; bei 2 fragt die Symbolleiste eine Sekunde später den USSD-Zustand ab</translation>
    </message>
    <message>
        <source>0x102 USSD query ready</source>
        <translation>0x102 USSD-Abfrage bereit</translation>
    </message>
    <message>
        <source>Plug-ins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>USSD plug-in loaded</source>
        <translation>USSD-Plug-in geladen</translation>
    </message>
    <message>
        <source>Dial-up plug-in loaded</source>
        <translation>Einwahl-Plug-in geladen</translation>
    </message>
    <message>
        <source>IMSI dynamic match</source>
        <translation>Dynamischer IMSI-Abgleich</translation>
    </message>
    <message>
        <source>bit %1: %2</source>
        <translation>Bit %1: %2</translation>
    </message>
    <message>
        <source>USSD window</source>
        <translation>USSD-Fenster</translation>
    </message>
    <message>
        <source>0x243 off</source>
        <translation>0x243 aus</translation>
    </message>
    <message>
        <source>0x245 on</source>
        <translation>0x245 ein</translation>
    </message>
    <message>
        <source>USSD state (0x180)</source>
        <translation>USSD-Zustand (0x180)</translation>
    </message>
    <message>
        <source>Flag %1</source>
        <translation>Flag %1</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Send 0x180</source>
        <translation>0x180 senden</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Toggle connection</source>
        <translation>Verbindung umschalten</translation>
    </message>
    <message>
        <source>0x249 device switch</source>
        <translation>0x249 Gerätewechsel</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Device event</source>
        <translation>Geräteereignis</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>Auslösen</translation>
    </message>
    <message>
        <source>Network event</source>
        <translation>Netzereignis</translation>
    </message>
    <message>
        <source>no status</source>
        <translation>kein Status</translation>
    </message>
    <message>
        <source>The SIM&apos;s IMSI; with IMSI dynamic match the toolbar asks the SIM&apos;s flags by it</source>
        <translation>Die IMSI der SIM-Karte; beim dynamischen IMSI-Abgleich fragt die Symbolleiste mit ihr die Flags der SIM-Karte ab</translation>
    </message>
    <message>
        <source>The SIM&apos;s own number, which the operator pages are opened with</source>
        <translation>Die eigene Nummer der SIM-Karte, mit der die Seiten des Betreibers geöffnet werden</translation>
    </message>
    <message>
        <source>Sends 0x102 (USSD query ready): the toolbar reads the service status beside and queries the USSD state</source>
        <translation>Sendet 0x102 (USSD-Abfrage bereit): die Symbolleiste liest den Dienststatus daneben und fragt den USSD-Zustand ab</translation>
    </message>
    <message>
        <source>Whether the host has loaded the USSD plug-in; without it the next build of the buttons leaves the USSD commands out</source>
        <translation>Ob der Host das USSD-Plug-in geladen hat; ohne es lässt der nächste Aufbau der Schaltflächen die USSD-Befehle weg</translation>
    </message>
    <message>
        <source>Whether the host has loaded the dial-up plug-in; without it the connect button does nothing</source>
        <translation>Ob der Host das Einwahl-Plug-in geladen hat; ohne es bewirkt die Verbinden-Schaltfläche nichts</translation>
    </message>
    <message>
        <source>The SIM&apos;s flags below choose the USSD buttons; read once, when the tool bar is built</source>
        <translation>Die Flags der SIM-Karte darunter wählen die USSD-Schaltflächen; einmal gelesen, wenn die Symbolleiste aufgebaut wird</translation>
    </message>
    <message>
        <source>Flag bit %1 of the SIM: shows the button of command %2</source>
        <translation>Flag-Bit %1 der SIM-Karte: zeigt die Schaltfläche des Befehls %2</translation>
    </message>
    <message>
        <source>Flag bit %1 of the SIM: shows the button of the USSD window</source>
        <translation>Flag-Bit %1 der SIM-Karte: zeigt die Schaltfläche des USSD-Fensters</translation>
    </message>
    <message>
        <source>Sends 0x243 (USSD unavailable): the USSD buttons of a dynamically matched SIM go</source>
        <translation>Sendet 0x243 (USSD nicht verfügbar): die USSD-Schaltflächen einer dynamisch abgeglichenen SIM-Karte verschwinden</translation>
    </message>
    <message>
        <source>Sends 0x245 (USSD available): the SIM&apos;s flags choose the USSD buttons again</source>
        <translation>Sendet 0x245 (USSD verfügbar): die Flags der SIM-Karte wählen die USSD-Schaltflächen wieder</translation>
    </message>
    <message>
        <source>Flag %1 of the USSD state record that 0x180 carries</source>
        <translation>Flag %1 des USSD-Zustandsdatensatzes, den 0x180 überträgt</translation>
    </message>
    <message>
        <source>The USSD state of the record that 0x180 carries</source>
        <translation>Der USSD-Zustand des Datensatzes, den 0x180 überträgt</translation>
    </message>
    <message>
        <source>Sends 0x180 (USSD state) with the record above: it enables and disables the USSD buttons</source>
        <translation>Sendet 0x180 (USSD-Zustand) mit dem Datensatz darüber: er aktiviert und deaktiviert die USSD-Schaltflächen</translation>
    </message>
    <message>
        <source>The language the button beside switches the host to</source>
        <translation>Die Sprache, auf die die Schaltfläche daneben den Host umstellt</translation>
    </message>
    <message>
        <source>Switches the host&apos;s language, then sends 0x140 (language changed): the toolbar makes its texts and icons again</source>
        <translation>Stellt die Sprache des Hosts um und sendet dann 0x140 (Sprache geändert): die Symbolleiste erstellt ihre Texte und Symbole neu</translation>
    </message>
    <message>
        <source>The dial-up plug-in connects or disconnects; the host then sends 0x211 (connection changed)</source>
        <translation>Das Einwahl-Plug-in verbindet oder trennt; der Host sendet dann 0x211 (Verbindung geändert)</translation>
    </message>
    <message>
        <source>Sends 0x249 (device switched): the toolbar makes every button again for the customisation the device reports</source>
        <translation>Sendet 0x249 (Gerät gewechselt): die Symbolleiste erstellt jede Schaltfläche neu für die Anpassung, die das Gerät meldet</translation>
    </message>
    <message>
        <source>A notification without data, by its code and name</source>
        <translation>Eine Benachrichtigung ohne Daten, mit ihrem Code und Namen</translation>
    </message>
    <message>
        <source>Sends the notification chosen beside</source>
        <translation>Sendet die daneben gewählte Benachrichtigung</translation>
    </message>
    <message>
        <source>The device event&apos;s number; 6601 (device ready) makes the toolbar ask for the USSD state, others are only logged</source>
        <translation>Die Nummer des Geräteereignisses; bei 6601 (Gerät bereit) fragt die Symbolleiste den USSD-Zustand ab, andere werden nur protokolliert</translation>
    </message>
    <message>
        <source>Raises the device event on a thread of the device service, as a device does</source>
        <translation>Löst das Geräteereignis auf einem Thread des Gerätedienstes aus, wie ein Gerät es tut</translation>
    </message>
    <message>
        <source>The network event&apos;s number; 0, 8 and 9 make the toolbar ask for the USSD state, 4 and 10 carry the status beside, the others are ignored</source>
        <translation>Die Nummer des Netzereignisses; bei 0, 8 und 9 fragt die Symbolleiste den USSD-Zustand ab, 4 und 10 tragen den Status daneben, die übrigen werden übergangen</translation>
    </message>
    <message>
        <source>The service status of events 4 and 10: 2 starts the USSD query, any other asks for the USSD state</source>
        <translation>Der Dienststatus der Ereignisse 4 und 10: 2 startet die USSD-Abfrage, jeder andere fragt den USSD-Zustand ab</translation>
    </message>
    <message>
        <source>Raises the network event on a thread of the device service, as the network does</source>
        <translation>Löst das Netzereignis auf einem Thread des Gerätedienstes aus, wie das Netz es tut</translation>
    </message>
</context>
<context>
    <name>dashboard::UssdPage</name>
    <message>
        <source>(an empty message)</source>
        <translation>(eine leere Nachricht)</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Sie</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netz</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Sitzung beenden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Waiting for the network…</source>
        <translation>Warte auf das Netz…</translation>
    </message>
    <message>
        <source>The network waits for your answer.</source>
        <translation>Das Netz wartet auf Ihre Antwort.</translation>
    </message>
    <message>
        <source>Type a service code, e.g. *100#, and send it.</source>
        <translation>Geben Sie einen Dienstcode ein, z. B. *100#, und senden Sie ihn.</translation>
    </message>
    <message>
        <source>The session ended.</source>
        <translation>Die Sitzung wurde beendet.</translation>
    </message>
</context>
</TS>
