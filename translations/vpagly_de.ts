<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Alle Notizen</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Klicken, um zur Notiz zu gehen</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, wichtig</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Die Einstellungen in %1 können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Für die Codepage %1 gibt es auf diesem System keinen Konverter.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; ist keine Codepage: eine von windows-1250 bis windows-1258, windows-874, windows-932, windows-936, windows-949 und windows-950 angeben (oder ihre Nummer).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Wert nach &apos;%1&apos; fehlt.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions und --restore gehen nicht zusammen.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore nimmt eine VERSION.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions und --restore nehmen eine NOTIZDATEI.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore braucht die VERSION, die --versions auflistet, vor &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page nimmt nur einen NAME.</translation>
    </message>
    <message>
        <source>Usage: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
       vpagly --versions [--from-menu] [--] [NOTEFILE]
       vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

A small note keeper: one note at a time from NOTEFILE, by default %1 in the
current folder. The file must exist; an empty file holds one empty note.
Earlier versions of it are kept by themselves (the day&apos;s first save, a note
deleted or cut by more than half, another program&apos;s version taken in) in
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/), for 60
days. A VERSION given instead of NOTEFILE opens read-only, to copy from.

Options:
  --hidden       start in the tray (minimised where there is no tray)
  --from-menu    as the desktop&apos;s menu entry starts it: with no NOTEFILE,
                 open the user&apos;s note file $XDG_DATA_HOME/vpagly/notes.dat
                 (~/.local/share/vpagly/notes.dat by default); the first
                 time, it is made holding one empty note
  --versions     list the kept versions of NOTEFILE, the oldest first, each
                 with its time, why it was kept, its notes, the first words
                 of a note that the next version lost, and its VERSION path
  --restore VERSION
                 make that version the note file again; what the note file
                 held is kept as a version first. A running copy takes it in
  --code-page NAME
                 read and write NOTEFILE in the code page NAME: windows-1250
                 to windows-1258, windows-874, windows-932 (Japanese),
                 windows-936 (simplified Chinese), windows-949 (Korean),
                 windows-950 (traditional Chinese), or its number alone.
                 Without it, the CodePage= line of
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/)
                 names it, else the locale (LC_ALL, LC_CTYPE, LANG) does, as
                 Windows picks it: windows-1251 for Russian, windows-1252
                 for English and for the C locale
  -h, --help     show this help and end
  -v, --version  show the version and end
  --             end of the options: a NOTEFILE may start with &apos;-&apos;

Exit status: 0 when the notes were saved at the end, or the versions listed
or restored; 1 when the note file could not be read, the notes could not be
saved at the end, or a version could not be kept or restored; 2 for a
mistake on the command line, such as a VERSION that is not one of NOTEFILE,
or a code page, named by --code-page or CodePage=, that is none of the above.
</source>
        <translation>Aufruf: vpagly [--hidden] [--from-menu] [--] [NOTIZDATEI | VERSION]
        vpagly --versions [--from-menu] [--] [NOTIZDATEI]
        vpagly --restore VERSION [--from-menu] [--] [NOTIZDATEI]

Ein kleiner Notizzettel: eine Notiz nach der anderen aus NOTIZDATEI,
standardmäßig %1 im aktuellen Ordner. Die Datei muss existieren; eine leere
Datei enthält eine leere Notiz. Frühere Fassungen werden von selbst
aufbewahrt (erstes Speichern des Tages, eine Notiz gelöscht oder um mehr als
die Hälfte gekürzt, die Fassung eines anderen Programms übernommen) in
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/), 60 Tage
lang. Eine VERSION statt NOTIZDATEI öffnet schreibgeschützt, zum Kopieren.

Optionen:
  --hidden       im Infobereich starten (minimiert, wo es keinen gibt)
  --from-menu    wie der Menüeintrag startet: ohne NOTIZDATEI die Notizdatei
                 des Benutzers $XDG_DATA_HOME/vpagly/notes.dat öffnen
                 (standardmäßig ~/.local/share/vpagly/notes.dat); beim
                 ersten Mal wird sie mit einer leeren Notiz angelegt
  --versions     die aufbewahrten Fassungen von NOTIZDATEI auflisten, die
                 älteste zuerst: Zeit, Grund, Notizen, die ersten Wörter
                 einer Notiz, die die nächste Fassung verlor, und VERSION-Pfad
  --restore VERSION
                 diese Fassung wieder zur Notizdatei machen; der bisherige
                 Inhalt wird zuerst als Fassung aufbewahrt. Eine laufende
                 Kopie übernimmt sie
  --code-page NAME
                 NOTIZDATEI in der Codepage NAME lesen und schreiben:
                 windows-1250 bis windows-1258, windows-874, windows-932
                 (Japanisch), windows-936 (vereinfachtes Chinesisch),
                 windows-949 (Koreanisch), windows-950 (traditionelles
                 Chinesisch) oder nur ihre Nummer. Ohne die Option nennt sie
                 die Zeile CodePage= in $XDG_CONFIG_HOME/vpagly/vpagly.conf
                 (~/.config/vpagly/), sonst die Locale (LC_ALL, LC_CTYPE,
                 LANG), wie Windows sie wählt: windows-1251 für Russisch,
                 windows-1252 für Englisch und die C-Locale
  -h, --help     diese Hilfe zeigen und beenden
  -v, --version  die Version zeigen und beenden
  --             Ende der Optionen: eine NOTIZDATEI darf mit &apos;-&apos; beginnen

Rückgabewert: 0, wenn die Notizen am Ende gespeichert oder die Fassungen
aufgelistet oder wiederhergestellt wurden; 1, wenn die Notizdatei nicht
gelesen, die Notizen am Ende nicht gespeichert oder eine Fassung nicht
aufbewahrt oder wiederhergestellt werden konnte; 2 bei einem Fehler in der
Befehlszeile, etwa einer VERSION, die keine von NOTIZDATEI ist, oder einer mit
--code-page oder CodePage= genannten Codepage, die keine der obigen ist.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Vorherige Notiz</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Klicken, um die letzte Notiz zu sehen.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Nächste Notiz</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Neue Notiz anlegen</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Aktuelle Notiz löschen</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>L</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Wichtigkeit der Notiz umschalten</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>W</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Alle Notizen in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Text in allen Notizen suchen</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>In allen Notizen weitersuchen</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>SW</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Alle Notizen zeigen</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>A</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Klicken, um das aktuelle Datum in die Notiz einzufügen.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Die Notizdatei konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Die Notizdatei „%1“ wurde durch einen Link oder eine Datei eines anderen Benutzers ersetzt, daher wurden die Notizen dort nicht gespeichert. Entfernen Sie, was ihren Platz eingenommen hat, dann werden sie wieder gespeichert.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Ein anderes Programm hat die Notizdatei geändert. Seine Fassung wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Ein anderes Programm hat die Notizdatei geändert. Seine Fassungen wurden als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Das Programm schrieb die Datei noch: das Aufbewahrte kann unvollständig sein.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Die Datei „%1“ konnte nicht geladen werden!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Notiz %1 von %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Wichtige Notiz</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Text „%1“ wurde in den Notizen nicht gefunden!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Die aktuelle Notiz wirklich löschen?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Alle Notizen wurden in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Bitte den zu suchenden Text eingeben:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>%1 wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Zu lang zum Bearbeiten: nur die ersten %1 von %2 Zeichen werden gezeigt.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>kann nicht auf @%1 lauschen, das eine zweite Kopie von dieser Notizdatei fernhält: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly läuft schon mit dieser Notizdatei, hat aber nicht geantwortet</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly läuft schon mit dieser Notizdatei</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, aber ein Prozess des Benutzers %2 hält ihren Namen: nicht zum Zeigen aufgefordert</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, hat aber nicht geantwortet</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Kann %1 %2 nicht anlegen: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>den Ordner</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>die Notizdatei</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>erstes Speichern des Tages</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>Notiz gelöscht</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>Notiz gekürzt</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>von anderem Programm ersetzt</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>Datei mit NUL, ganz aufbewahrt</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>vor einer Wiederherstellung</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>aufbewahrt</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 Notiz</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n Notiz</numerusform>
            <numerusform>%n Notizen</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>verlor „%1“  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>nicht lesbar: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>kann %1 nicht lesen: %2; die aufbewahrten Fassungen werden trotzdem aufgelistet.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>der Fassungsordner %1 wurde abgelehnt: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Von %1 sind keine früheren Fassungen aufbewahrt (in %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Fassungen von %1, aufbewahrt in %2, die älteste zuerst:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>kann %1 nicht lesen: %2. Nichts wurde wiederhergestellt (eine verschwundene Notizdatei kann neu und leer angelegt werden, um in sie wiederherzustellen).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 ist keine aufbewahrte Fassung von %2; &apos;vpagly --versions&apos; listet sie auf.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>kann %1 nicht lesen: %2. Nichts wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>kann den Inhalt von %1 nicht als Fassung aufbewahren (%2: %3). Nichts wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>kann %1 nicht schreiben: %2. Der bisherige Inhalt ist auch als %3 aufbewahrt.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) nach %3 wiederhergestellt; der bisherige Inhalt ist als %4 aufbewahrt.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>Die %1 Bytes ab dem NUL, die kein Laden übernimmt, wurden ausgelassen; die Fassung enthält sie weiterhin.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Ein anderes Programm hatte die Notizdatei geändert; seine Fassung ist als %1 aufbewahrt.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>kann nicht auf die Standardausgabe schreiben</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Siehe &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
