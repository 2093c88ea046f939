<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>app</name>
    <message>
        <source>Tavelor already running</source>
        <translation>Tavelor läuft bereits</translation>
    </message>
    <message>
        <source>You can not run more than once instance of this application</source>
        <translation>Dieses Programm kann nicht mehrmals gleichzeitig ausgeführt werden.</translation>
    </message>
    <message>
        <source>Cancel Tavelor</source>
        <translation>Tavelor abbrechen</translation>
    </message>
    <message>
        <source>You have not yet updated your calendar, do you wish to Cancel processing?</source>
        <translation>Sie haben Ihren Kalender noch nicht aktualisiert. Möchten Sie wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Tavelor met an unexpected failure.</source>
        <translation>In Tavelor ist ein unerwarteter Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>The holiday database cannot be used: %1</source>
        <translation>Die Feiertagsdatenbank kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>%1 is empty (null).</source>
        <translation>%1 ist leer (null).</translation>
    </message>
    <message>
        <source>its Master table is empty.</source>
        <translation>ihre Tabelle Master ist leer.</translation>
    </message>
    <message>
        <source>the %1 of its Master table</source>
        <translation>das Feld %1 ihrer Tabelle Master</translation>
    </message>
    <message>
        <source>it has no Marketing text %1.</source>
        <translation>ihr fehlt der Marketing-Text %1.</translation>
    </message>
    <message>
        <source>the Marketing text %1</source>
        <translation>der Marketing-Text %1</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zeigt diese Hilfe an und beendet das Programm.</translation>
    </message>
    <message>
        <source>Shows the version of the program and ends.</source>
        <translation>Zeigt die Programmversion an und beendet das Programm.</translation>
    </message>
    <message>
        <source>Writes the holidays of this run to &lt;address&gt;: a calendar file, a CalDAV address (https://...) or eds:&lt;calendar&gt; of the desktop&apos;s calendar service. The CalendarUrl setting stays as it is.</source>
        <translation>Trägt die Feiertage dieses Laufs in &lt;Adresse&gt; ein: eine Kalenderdatei, eine CalDAV-Adresse (https://...) oder eds:&lt;Kalender&gt; des Kalenderdienstes des Desktops. Die Einstellung CalendarUrl bleibt unverändert.</translation>
    </message>
    <message>
        <source>address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Adds public holidays to your calendar.</source>
        <translation>Trägt gesetzliche Feiertage in Ihren Kalender ein.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for the options.</source>
        <translation>„%1 --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>You stopped the removal before its end.</source>
        <translation>Sie haben das Entfernen vor dem Ende abgebrochen.</translation>
    </message>
    <message>
        <source>You stopped the update before its end.</source>
        <translation>Sie haben die Aktualisierung vor dem Ende abgebrochen.</translation>
    </message>
    <message>
        <source>Offers the holidays of &lt;year&gt; first; the holiday database must hold that year. Without it the wizard offers this year, or from 1 December the next.</source>
        <translation>Bietet zuerst die Feiertage von &lt;Jahr&gt; an; die Feiertagsdatenbank muss dieses Jahr enthalten. Ohne diese Option bietet der Assistent das laufende Jahr an, ab dem 1. Dezember das nächste.</translation>
    </message>
    <message>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a year; --year takes a year such as 2028.</source>
        <translation>„%1“ ist keine Jahreszahl; --year erwartet ein Jahr wie 2028.</translation>
    </message>
    <message>
        <source>The holiday database does not hold the year %1; it holds %2.</source>
        <translation>Die Feiertagsdatenbank enthält das Jahr %1 nicht; sie enthält %2.</translation>
    </message>
    <message>
        <source>Year: %1</source>
        <translation>Jahr: %1</translation>
    </message>
    <message>
        <source>the Year &quot;%1&quot; of its Master table is not a year.</source>
        <translation>das Feld Year „%1“ ihrer Tabelle Master ist keine Jahreszahl.</translation>
    </message>
    <message>
        <source>The calendar did not confirm everything:</source>
        <translation>Der Kalender hat nicht alles bestätigt:</translation>
    </message>
    <message>
        <source>Tavelor needs a graphical display, and none can be reached (is DISPLAY or WAYLAND_DISPLAY set?).</source>
        <translation>Tavelor braucht eine grafische Oberfläche, aber es ist keine Anzeige erreichbar (ist DISPLAY oder WAYLAND_DISPLAY gesetzt?).</translation>
    </message>
    <message>
        <source>Nothing was removed: the calendar could not be reached.</source>
        <translation>Nichts wurde entfernt: Der Kalender war nicht erreichbar.</translation>
    </message>
    <message>
        <source>Nothing was written: the calendar could not be reached.</source>
        <translation>Nichts wurde eingetragen: Der Kalender war nicht erreichbar.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed.</source>
        <translation>
            <numerusform>%n Termin wurde entfernt.</numerusform>
            <numerusform>%n Termine wurden entfernt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are part of a recurring appointment, which Tavelor never changes.</source>
        <translation>
            <numerusform>Davon gehört %n zu einem Serientermin, den Tavelor nie ändert.</numerusform>
            <numerusform>Davon gehören %n zu Serienterminen, die Tavelor nie ändert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) written</source>
        <extracomment>The first of the counts of a run on one line; the others follow after commas, e.g. &quot;12 appointments written, 2 replaced, 3 kept as they were.&quot;</extracomment>
        <translation>
            <numerusform>%n Termin eingetragen</numerusform>
            <numerusform>%n Termine eingetragen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot;.</extracomment>
        <translation>
            <numerusform>%n ersetzt</numerusform>
            <numerusform>%n ersetzt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kept as they were</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot; (and &quot;2 replaced, &quot;).</extracomment>
        <translation>
            <numerusform>%n unverändert behalten</numerusform>
            <numerusform>%n unverändert behalten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo…</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Database Version %1</source>
        <translation>Datenbankversion %1</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind derzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>frmCalendar</name>
    <message>
        <source>Choose a Calendar</source>
        <translation>Kalender wählen</translation>
    </message>
    <message>
        <source>&amp;Where should Tavelor write the holidays?</source>
        <translation>&amp;Wohin soll Tavelor die Feiertage eintragen?</translation>
    </message>
    <message>
        <source>%1 - the default calendar</source>
        <translation>%1 – der Standardkalender</translation>
    </message>
    <message>
        <source>A calendar file...</source>
        <translation>Eine Kalenderdatei…</translation>
    </message>
    <message>
        <source>A CalDAV address...</source>
        <translation>Eine CalDAV-Adresse…</translation>
    </message>
    <message>
        <source>The desktop&apos;s calendar service is not available, so only a calendar file or a CalDAV address can be chosen.</source>
        <translation>Der Kalenderdienst des Desktops ist nicht verfügbar, daher lässt sich nur eine Kalenderdatei oder eine CalDAV-Adresse wählen.</translation>
    </message>
    <message>
        <source>CalDAV &amp;address:</source>
        <translation>CalDAV-&amp;Adresse:</translation>
    </message>
    <message>
        <source>The user name and password for the address are read from the file ~/.netrc.</source>
        <translation>Benutzername und Passwort für die Adresse werden aus der Datei ~/.netrc gelesen.</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (dieser Computer)</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>Kalenderdatei</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Enter the address of a CalDAV calendar, beginning with https:// or http://.</source>
        <translation>Geben Sie die Adresse eines CalDAV-Kalenders ein, beginnend mit https:// oder http://.</translation>
    </message>
    <message>
        <source>Calendar file: %1</source>
        <translation>Kalenderdatei: %1</translation>
    </message>
    <message>
        <source>Desktop calendar: %1</source>
        <translation>Kalender der Arbeitsumgebung: %1</translation>
    </message>
    <message>
        <source>Desktop calendar: the default calendar</source>
        <translation>Kalender der Arbeitsumgebung: Standardkalender</translation>
    </message>
    <message>
        <source>CalDAV calendar: %1</source>
        <translation>CalDAV-Kalender: %1</translation>
    </message>
    <message>
        <source>Calendar that cannot be used: %1</source>
        <translation>Nicht verwendbarer Kalender: %1</translation>
    </message>
</context>
<context>
    <name>frmDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja, &amp;alle</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>No to A&amp;ll</source>
        <translation>Nein, &amp;keine</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmUpdate</name>
    <message>
        <source>Update Calendar</source>
        <translation>Kalender aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Your calendar is being updated with your selections.</source>
        <translation>Ihr Kalender wird mit Ihrer Auswahl aktualisiert.</translation>
    </message>
    <message>
        <source>Interrupt Tavelor</source>
        <translation>Tavelor unterbrechen</translation>
    </message>
    <message>
        <source>Remove Holidays</source>
        <translation>Feiertage entfernen</translation>
    </message>
    <message>
        <source>The holidays of your selections are being removed from your calendar.</source>
        <translation>Die Feiertage Ihrer Auswahl werden aus Ihrem Kalender entfernt.</translation>
    </message>
    <message>
        <source>Waiting for the calendar to confirm…</source>
        <translation>Warten auf die Bestätigung des Kalenders…</translation>
    </message>
    <message>
        <source>Do you want to stop removing the holidays from your calendar?</source>
        <translation>Möchten Sie das Entfernen der Feiertage aus Ihrem Kalender abbrechen?</translation>
    </message>
    <message>
        <source>Do you want to stop adding the holidays to your calendar?</source>
        <translation>Möchten Sie das Eintragen der Feiertage in Ihren Kalender abbrechen?</translation>
    </message>
</context>
<context>
    <name>frmWizard</name>
    <message>
        <source>I &amp;Agree and accept the licence agreement described above</source>
        <translation>&amp;Ich stimme der oben beschriebenen Lizenzvereinbarung zu</translation>
    </message>
    <message>
        <source>I &amp;Disagree and do not accept the licence agreement described above</source>
        <translation>Ich &amp;lehne die oben beschriebene Lizenzvereinbarung ab</translation>
    </message>
    <message>
        <source>Countries &amp;Available:</source>
        <translation>&amp;Verfügbare Länder:</translation>
    </message>
    <message>
        <source>&amp;Home &gt;&gt;</source>
        <translation>&amp;Heimatland &gt;&gt;</translation>
    </message>
    <message>
        <source>Home Country:</source>
        <translation>Heimatland:</translation>
    </message>
    <message>
        <source>Se&amp;lect All &gt;&gt;</source>
        <translation>&amp;Alle &gt;&gt;</translation>
    </message>
    <message>
        <source>A&amp;dd &gt;&gt;</source>
        <translation>&amp;Hinzufügen &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Entfernen</translation>
    </message>
    <message>
        <source>&lt;&lt; Re&amp;move All</source>
        <translation>&lt;&lt; A&amp;lle</translation>
    </message>
    <message>
        <source>&amp;International Countries:</source>
        <translation>Wei&amp;tere Länder:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Back</source>
        <translation>&lt;&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Weiter &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
    <message>
        <source>&amp;Calendar...</source>
        <translation>Kalen&amp;der…</translation>
    </message>
    <message>
        <source>Tavelor writes to the chosen calendar this time, but cannot remember the choice: %1</source>
        <translation>Tavelor schreibt diesmal in den gewählten Kalender, kann sich die Wahl aber nicht merken: %1</translation>
    </message>
    <message>
        <source>Remove Holidays</source>
        <translation>Feiertage entfernen</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Remove &amp;Holidays...</source>
        <translation>Feiertage &amp;entfernen…</translation>
    </message>
    <message>
        <source>Remove the %1 holidays of the selected countries from this calendar?</source>
        <translation>Die Feiertage %1 der gewählten Länder aus diesem Kalender entfernen?</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>:/pictures/logo.png</source>
        <comment>The logo whose tagline is in this language: :/pictures/&lt;language&gt;/logo.png</comment>
        <translation>:/pictures/de/logo.png</translation>
    </message>
</context>
<context>
    <name>update</name>
    <message>
        <source>Error connecting to the calendar. Please ensure it is available and try again!</source>
        <translation>Fehler beim Verbinden mit dem Kalender. Bitte stellen Sie sicher, dass er verfügbar ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error connecting to the calendar</source>
        <translation>Fehler beim Verbinden mit dem Kalender</translation>
    </message>
    <message>
        <source>Public Holiday</source>
        <translation>Gesetzlicher Feiertag</translation>
    </message>
    <message>
        <source>International</source>
        <translation>International</translation>
    </message>
    <message>
        <source>International Public Holiday</source>
        <translation>Internationaler Feiertag</translation>
    </message>
    <message>
        <source>Created by </source>
        <translation>Erstellt mit </translation>
    </message>
    <message>
        <source> by the Tavelor project, with holiday data supplied by</source>
        <translation> vom Tavelor-Projekt, mit Feiertagsdaten von</translation>
    </message>
    <message>
        <source> free public holiday data for many countries</source>
        <translation> freie Feiertagsdaten für viele Länder</translation>
    </message>
    <message>
        <source>Tavelor is free software, made by the Tavelor project.</source>
        <translation>Tavelor ist freie Software, entwickelt vom Tavelor-Projekt.</translation>
    </message>
    <message>
        <source>For public holidays of many more countries, see %1 at %2</source>
        <translation>Die Feiertage vieler weiterer Länder finden Sie bei %1 unter %2</translation>
    </message>
    <message>
        <source>Duplicate %1</source>
        <translation>%1 bereits vorhanden</translation>
    </message>
    <message>
        <source>The appointment %1 could not be removed: %2</source>
        <translation>Der Termin %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>The international countries were not tried either.</source>
        <translation>Die weiteren Länder wurden ebenfalls nicht mehr bearbeitet.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) had been written before the failure.</source>
        <translation>
            <numerusform>Vor dem Fehler wurde %n Termin eingetragen.</numerusform>
            <numerusform>Vor dem Fehler wurden %n Termine eingetragen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n holiday(s) were not tried.</source>
        <translation>
            <numerusform>%n Feiertag wurde nicht mehr bearbeitet.</numerusform>
            <numerusform>%n Feiertage wurden nicht mehr bearbeitet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed before it; it and the holidays after it are still in the calendar.</source>
        <translation>
            <numerusform>Davor wurde %n Termin entfernt; dieser Termin und die Feiertage danach sind noch im Kalender.</numerusform>
            <numerusform>Davor wurden %n Termine entfernt; dieser Termin und die Feiertage danach sind noch im Kalender.</numerusform>
        </translation>
    </message>
</context>
</TS>
