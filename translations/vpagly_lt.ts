<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lt_LT">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Visos pastabos</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Spustelėkite, kad pereitumėte prie pastabos</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, svarbi</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Pastaba</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Nepavyksta perskaityti nustatymų iš %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Kodų lentelei %1 šioje sistemoje nėra keitiklio.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; nėra kodų lentelė: nurodykite vieną nuo windows-1250 iki windows-1258, windows-874, windows-932, windows-936, windows-949 ar windows-950 (arba jos numerį).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Trūksta reikšmės po &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions ir --restore negalima naudoti kartu.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore priima vieną VERSIJĄ.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions ir --restore priima vieną FAILĄ.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore reikia VERSIJOS, kurią išvardija --versions, prieš &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page priima vieną PAVADINIMĄ.</translation>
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
        <translation>Naudojimas: vpagly [--hidden] [--from-menu] [--] [FAILAS | VERSIJA]
            vpagly --versions [--from-menu] [--] [FAILAS]
            vpagly --restore VERSIJA [--from-menu] [--] [FAILAS]

Maža užrašų knygelė: po vieną pastabą iš FAILO, numatytasis %1 dabartiniame
aplanke. Failas turi egzistuoti; tuščiame faile yra viena tuščia pastaba.
Ankstesnės jo versijos išsaugomos savaime (pirmasis dienos įrašymas, ištrinta
ar daugiau nei perpus sutrumpinta pastaba, priimta kitos programos versija)
aplanke $XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/)
60 dienų. VERSIJA vietoje FAILO atveriama tik skaityti, kopijuoti iš jos.

Parinktys:
  --hidden       paleisti pranešimų srityje (suskleistą, jei jos nėra)
  --from-menu    kaip paleidžia meniu: be FAILO atverti naudotojo pastabų
                 failą $XDG_DATA_HOME/vpagly/notes.dat
                 (numatytasis ~/.local/share/vpagly/notes.dat); pirmą kartą
                 jis sukuriamas su viena tuščia pastaba
  --versions     išvardyti išsaugotas FAILO versijas nuo seniausios: laikas,
                 priežastis, pastabos, pirmieji pastabos, kurią prarado kita
                 versija, žodžiai ir VERSIJOS kelias
  --restore VERSIJA
                 vėl padaryti tą versiją pastabų failu; jo turinys pirma
                 išsaugomas kaip versija. Veikianti kopija jį perima
  --code-page PAVADINIMAS
                 skaityti ir rašyti FAILĄ kodų lentele PAVADINIMAS: nuo
                 windows-1250 iki windows-1258, windows-874, windows-932
                 (japonų), windows-936 (supaprastinta kinų), windows-949
                 (korėjiečių), windows-950 (tradicinė kinų) arba tik jos
                 numeris. Be šios parinkties ją nurodo
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/) eilutė
                 CodePage=, kitaip lokalė (LC_ALL, LC_CTYPE, LANG), kaip ją
                 parenka Windows: windows-1251 rusų, windows-1252 anglų kalbai
                 ir C lokalei
  -h, --help     parodyti šią pagalbą ir baigti
  -v, --version  parodyti versiją ir baigti
  --             parinkčių pabaiga: FAILAS gali prasidėti &apos;-&apos;

Išėjimo būsena: 0, kai pastabos pabaigoje įrašytos arba versijos išvardytos
ar atkurtos; 1, kai nepavyko perskaityti pastabų failo, įrašyti pastabų
pabaigoje arba išsaugoti ar atkurti versijos; 2 dėl klaidos komandų eilutėje,
pvz., VERSIJOS, kuri nėra FAILO versija, arba kodų lentelės, nurodytos
--code-page ar CodePage=, kuri nėra nė viena iš išvardytų aukščiau.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Ankstesnė pastaba</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Spustelėkite čia, kad pamatytumėte paskutinę pastabą.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Kita pastaba</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Sukurti pastabą</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Pašalinti dabartinę pastabą</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Š</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Perjungti pastabos svarbą</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Kopijuoti visas pastabas į iškarpinę</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Rasti tekstą visose pastabose</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>R</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Rasti kitą visose pastabose</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>RK</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Rodyti visas pastabas</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>V</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Baigti programą</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Spustelėkite čia, kad įterptumėte dabartinę datą į pastabą.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Nepavyko įrašyti pastabų failo!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Pastabų failas „%1“ pakeistas nuoroda arba kito naudotojo failu, todėl pastabos ten neįrašytos. Pašalinkite tai, kas užėmė jo vietą, ir jos vėl bus įrašomos.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Kita programa pakeitė pastabų failą. Jos versija išsaugota kaip %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Kita programa pakeitė pastabų failą. Jos versijos išsaugotos kaip %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Ta programa dar rašė failą: išsaugota gali būti nepilna.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (tik skaityti)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Nepavyko įkelti failo „%1“!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Pastaba %1 iš %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Svarbi pastaba</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Pastaba</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Teksto „%1“ pastabose nerasta!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Ar tikrai pašalinti dabartinę pastabą?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Visos pastabos nukopijuotos į iškarpinę.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Įveskite ieškomą tekstą:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Ar tikrai baigti %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Per ilga redaguoti čia: rodomi tik pirmieji %1 iš %2 simbolių.</translation>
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
        <translation>Gerai</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Atsisakyti</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Taip</translation>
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
        <translation>nepavyksta klausytis @%1, kuris saugo šį pastabų failą nuo antros kopijos: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly jau veikia su šiuo pastabų failu, bet neatsakė</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly jau veikia su šiuo pastabų failu</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, bet jo vardą laiko naudotojo %2 procesas: rodyti neprašyta</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, bet neatsakė</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Nepavyksta sukurti %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>aplanko</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>pastabų failo</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>pirmasis dienos įrašymas</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>pastaba ištrinta</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>pastaba sutrumpinta</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>pakeitė kita programa</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>failas su NUL, išsaugotas visas</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>prieš atkūrimą</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>išsaugota</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 pastaba</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n pastaba</numerusform>
            <numerusform>%n pastabos</numerusform>
            <numerusform>%n pastabų</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>prarasta „%1“  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>neperskaitoma: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>nepavyksta perskaityti %1: %2; išsaugotos versijos vis tiek išvardytos.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>versijų aplankas %1 atmestas: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Ankstesnių %1 versijų neišsaugota (aplanke %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>%1 versijos, išsaugotos %2, nuo seniausios:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>nepavyksta perskaityti %1: %2. Nieko neatkurta (dingusį pastabų failą galima sukurti iš naujo, tuščią, ir į jį atkurti).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 nėra išsaugota %2 versija; jas išvardija &apos;vpagly --versions&apos;.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>nepavyksta perskaityti %1: %2. Nieko neatkurta.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>nepavyksta išsaugoti %1 turinio kaip versijos (%2: %3). Nieko neatkurta.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>nepavyksta įrašyti %1: %2. Ankstesnis turinys dar išsaugotas kaip %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) atkurta į %3; ankstesnis turinys išsaugotas kaip %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>%1 baitai nuo NUL, kurių neįkelia joks įkėlimas, praleisti; versijoje jie liko.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Kita programa buvo pakeitusi pastabų failą; jos versija išsaugota kaip %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>nepavyksta rašyti į standartinę išvestį</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Bandykite &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
