<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Všechny poznámky</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Kliknutím přejdete na poznámku</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, důležitá</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Poznámka</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Nelze přečíst nastavení v %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Pro kódovou stránku %1 není v tomto systému převodník.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; není kódová stránka: zadejte jednu z windows-1250 až windows-1258, windows-874, windows-932, windows-936, windows-949 a windows-950 (nebo její číslo).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Chybí hodnota za &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions a --restore nelze použít spolu.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore bere jednu VERZI.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions a --restore berou jeden SOUBOR.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore potřebuje VERZI, kterou vypíše --versions, před &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page bere jeden NÁZEV.</translation>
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
        <translation>Použití: vpagly [--hidden] [--from-menu] [--] [SOUBOR | VERZE]
         vpagly --versions [--from-menu] [--] [SOUBOR]
         vpagly --restore VERZE [--from-menu] [--] [SOUBOR]

Malý zápisník: jedna poznámka naráz ze SOUBORU, výchozí je %1 v aktuální
složce. Soubor musí existovat; prázdný soubor obsahuje jednu prázdnou
poznámku. Starší verze souboru se uchovávají samy (první uložení dne,
poznámka smazaná nebo zkrácená o víc než polovinu, verze jiného programu)
v $XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) po 60
dní. VERZE zadaná místo SOUBORU se otevře jen pro čtení, ke kopírování.

Volby:
  --hidden       spustit v oznamovací oblasti (minimalizovaně, když chybí)
  --from-menu    jako při spuštění z nabídky: bez SOUBORU otevřít soubor
                 poznámek uživatele $XDG_DATA_HOME/vpagly/notes.dat
                 (výchozí ~/.local/share/vpagly/notes.dat); poprvé se
                 vytvoří s jednou prázdnou poznámkou
  --versions     vypsat uchované verze SOUBORU od nejstarší: čas, důvod
                 uchování, počet poznámek, první slova poznámky, kterou
                 další verze ztratila, a cestu VERZE
  --restore VERZE
                 udělat z této verze znovu soubor poznámek; dosavadní obsah
                 se nejprve uchová jako verze. Spuštěná kopie ho převezme
  --code-page NÁZEV
                 číst a zapisovat SOUBOR v kódové stránce NÁZEV: windows-1250
                 až windows-1258, windows-874, windows-932 (japonština),
                 windows-936 (zjednodušená čínština), windows-949 (korejština),
                 windows-950 (tradiční čínština), nebo jen její číslo. Bez této
                 volby ji určí řádek CodePage= v
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/), jinak
                 národní prostředí (LC_ALL, LC_CTYPE, LANG) tak, jak ji volí
                 Windows: windows-1251 pro ruštinu, windows-1252 pro angličtinu
                 a pro prostředí C
  -h, --help     zobrazit tuto nápovědu a skončit
  -v, --version  zobrazit verzi a skončit
  --             konec voleb: SOUBOR smí začínat znakem &apos;-&apos;

Návratový kód: 0, když se poznámky na konci uložily nebo se verze vypsaly
či obnovily; 1, když nešel přečíst soubor poznámek, uložit poznámky na konci
nebo uchovat či obnovit verzi; 2 při chybě na příkazové řádce, např. když
VERZE není verzí SOUBORU nebo kódová stránka zadaná přes --code-page či
CodePage= není žádná z výše uvedených.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Předchozí poznámka</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Kliknutím zobrazíte poslední poznámku.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Další poznámka</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Vytvořit novou poznámku</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Smazat aktuální poznámku</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Přepnout důležitost poznámky</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>D</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Kopírovat všechny poznámky do schránky</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Hledat text ve všech poznámkách</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>H</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Hledat další ve všech poznámkách</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>HD</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Zobrazit všechny poznámky</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>V</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Ukončit aplikaci</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>U</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Kliknutím vložíte aktuální datum do poznámky.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Soubor poznámek se nepodařilo uložit!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Soubor poznámek „%1“ byl nahrazen odkazem nebo souborem jiného uživatele, a tak se do něj poznámky neuložily. Odstraňte, co zaujalo jeho místo, a budou se zase ukládat.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Jiný program změnil soubor poznámek. Jeho verze byla uchována jako %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Jiný program změnil soubor poznámek. Jeho verze byly uchovány jako %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Ten program soubor ještě zapisoval: uchovaný obsah může být neúplný.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (jen pro čtení)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Soubor „%1“ se nepodařilo načíst!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Poznámka %1 z %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Důležitá poznámka</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Poznámka</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Text „%1“ nebyl v poznámkách nalezen!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Opravdu smazat aktuální poznámku?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Všechny poznámky byly zkopírovány do schránky.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Zadejte hledaný text:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Opravdu ukončit %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Příliš dlouhá na úpravy zde: zobrazeno jen prvních %1 z %2 znaků.</translation>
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
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>nelze naslouchat na @%1, které brání druhé kopii na tomto souboru poznámek: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly už běží na tomto souboru poznámek, ale neodpověděl</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly už běží na tomto souboru poznámek</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, ale jeho jméno drží proces uživatele %2: o zobrazení nepožádáno</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, ale neodpověděl</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Nelze vytvořit %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>složku</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>soubor poznámek</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>první uložení dne</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>poznámka smazána</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>poznámka zkrácena</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>nahrazen jiným programem</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>soubor s NUL, uchován celý</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>před obnovením</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>uchována</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 poznámka</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n poznámka</numerusform>
            <numerusform>%n poznámky</numerusform>
            <numerusform>%n poznámek</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>ztraceno „%1“  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>nelze přečíst: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>nelze přečíst %1: %2; uchované verze jsou přesto vypsány.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>složka verzí %1 byla odmítnuta: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Žádné starší verze %1 nejsou uchovány (v %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Verze %1 uchované v %2, od nejstarší:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>nelze přečíst %1: %2. Nic nebylo obnoveno (zmizelý soubor poznámek lze znovu vytvořit, prázdný, a obnovit do něj).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 není uchovaná verze %2; vypíše je &apos;vpagly --versions&apos;.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>nelze přečíst %1: %2. Nic nebylo obnoveno.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>obsah %1 nelze uchovat jako verzi (%2: %3). Nic nebylo obnoveno.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>nelze zapsat %1: %2. Dosavadní obsah je uchován také jako %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>Obnoveno %1 (%2) do %3; dosavadní obsah je uchován jako %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>%1 bajtů od NUL, které žádné načtení nebere, bylo vynecháno; verze je stále obsahuje.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Jiný program změnil soubor poznámek; jeho verze je uchována jako %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>nelze zapisovat na standardní výstup</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Zkuste &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
