<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Wszystkie notatki</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Kliknij, aby przejść do notatki</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, ważna</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notatka</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Nie można odczytać ustawień z %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Strona kodowa %1 nie ma konwertera w tym systemie.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; to nie strona kodowa: podaj jedną z windows-1250 do windows-1258, windows-874, windows-932, windows-936, windows-949 i windows-950 (albo jej numer).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Brak wartości po &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions i --restore nie mogą wystąpić razem.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore przyjmuje jedną WERSJĘ.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions i --restore przyjmują jeden PLIK.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore wymaga WERSJI wypisanej przez --versions, przed &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page przyjmuje jedną NAZWĘ.</translation>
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
        <translation>Użycie: vpagly [--hidden] [--from-menu] [--] [PLIK | WERSJA]
        vpagly --versions [--from-menu] [--] [PLIK]
        vpagly --restore WERSJA [--from-menu] [--] [PLIK]

Mały notatnik: jedna notatka naraz z PLIKU, domyślnie %1 w bieżącym
folderze. Plik musi istnieć; pusty plik zawiera jedną pustą notatkę.
Wcześniejsze wersje pliku są zachowywane samoczynnie (pierwszy zapis dnia,
notatka usunięta lub skrócona o ponad połowę, wersja innego programu)
w $XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) przez
60 dni. WERSJA podana zamiast PLIKU otwiera się tylko do odczytu.

Opcje:
  --hidden       uruchom w zasobniku (zminimalizowany, gdy zasobnika brak)
  --from-menu    jak uruchamia wpis menu: bez PLIKU otwórz plik notatek
                 użytkownika $XDG_DATA_HOME/vpagly/notes.dat
                 (domyślnie ~/.local/share/vpagly/notes.dat); za pierwszym
                 razem zostaje utworzony z jedną pustą notatką
  --versions     wypisz zachowane wersje PLIKU, od najstarszej: czas, powód
                 zachowania, liczbę notatek, pierwsze słowa notatki
                 utraconej w następnej wersji oraz ścieżkę WERSJI
  --restore WERSJA
                 przywróć tę wersję jako plik notatek; dotychczasowa treść
                 jest najpierw zachowana jako wersja. Działająca kopia ją wczyta
  --code-page NAZWA
                 czytaj i zapisuj PLIK w stronie kodowej NAZWA: od windows-1250
                 do windows-1258, windows-874, windows-932 (japońska),
                 windows-936 (chiński uproszczony), windows-949 (koreańska),
                 windows-950 (chiński tradycyjny) albo sam jej numer. Bez tej
                 opcji wskazuje ją wiersz CodePage= w
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/), a bez
                 niego ustawienia regionalne (LC_ALL, LC_CTYPE, LANG), tak jak
                 wybiera ją Windows: windows-1251 dla rosyjskiego, windows-1252
                 dla angielskiego i dla ustawień C
  -h, --help     pokaż tę pomoc i zakończ
  -v, --version  pokaż wersję i zakończ
  --             koniec opcji: PLIK może zaczynać się od &apos;-&apos;

Kod wyjścia: 0, gdy notatki zapisano na końcu lub wersje wypisano albo
przywrócono; 1, gdy nie udało się odczytać pliku notatek, zapisać notatek na
końcu albo zachować lub przywrócić wersji; 2 przy błędzie w wierszu poleceń,
np. gdy WERSJA nie jest wersją PLIKU albo strona kodowa podana w --code-page
lub CodePage= nie jest żadną z powyższych.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Poprzednia notatka</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Kliknij, aby zobaczyć ostatnią notatkę.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Następna notatka</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Utwórz notatkę</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Usuń bieżącą notatkę</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>U</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Przełącz ważność notatki</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Kopiuj wszystkie notatki do schowka</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Znajdź tekst we wszystkich notatkach</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Z</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Znajdź następny we wszystkich notatkach</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ZN</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Pokaż wszystkie notatki</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ws</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Zakończ program</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Wy</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Kliknij, aby wstawić bieżącą datę do notatki.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Nie udało się zapisać pliku notatek!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Plik notatek „%1” zastąpiono dowiązaniem lub plikiem innego użytkownika, więc notatek tam nie zapisano. Usuń to, co zajęło jego miejsce, a będą znów zapisywane.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Inny program zmienił plik notatek. Jego wersję zachowano jako %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Inny program zmienił plik notatek. Jego wersje zachowano jako %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Tamten program wciąż zapisywał plik: zachowana treść może być niepełna.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (tylko do odczytu)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Nie udało się wczytać pliku „%1”!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Notatka %1 z %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Ważna notatka</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notatka</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Nie znaleziono tekstu „%1” w notatkach!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Czy na pewno usunąć bieżącą notatkę?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Wszystkie notatki skopiowano do schowka.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Podaj tekst do wyszukania:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Czy na pewno zakończyć %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Za długa, by ją tu edytować: pokazano tylko pierwsze %1 z %2 znaków.</translation>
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
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>nie można nasłuchiwać na @%1, co chroni ten plik notatek przed drugą kopią: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly już działa na tym pliku notatek, ale nie odpowiedział</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly już działa na tym pliku notatek</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, ale jego nazwę zajmuje proces użytkownika %2: nie poproszono o pokazanie</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, ale nie odpowiedział</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Nie można utworzyć %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>folderu</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>pliku notatek</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>pierwszy zapis dnia</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>usunięto notatkę</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>skrócono notatkę</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>zastąpiony przez inny program</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>plik z NUL, zachowany w całości</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>przed przywróceniem</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>zachowana</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 notatka</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n notatka</numerusform>
            <numerusform>%n notatki</numerusform>
            <numerusform>%n notatek</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>utracono „%1”  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>nie można odczytać: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>nie można odczytać %1: %2; zachowane wersje wypisano mimo to.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>odrzucono folder wersji %1: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Nie zachowano wcześniejszych wersji %1 (w %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Wersje %1 zachowane w %2, od najstarszej:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>nie można odczytać %1: %2. Niczego nie przywrócono (brakujący plik notatek można utworzyć od nowa, pusty, i do niego przywrócić).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 nie jest zachowaną wersją %2; wypisuje je &apos;vpagly --versions&apos;.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>nie można odczytać %1: %2. Niczego nie przywrócono.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>nie można zachować treści %1 jako wersji (%2: %3). Niczego nie przywrócono.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>nie można zapisać %1: %2. Dotychczasowa treść jest też zachowana jako %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>Przywrócono %1 (%2) do %3; dotychczasową treść zachowano jako %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>Pominięto %1 bajtów od NUL, których żadne wczytanie nie obejmuje; wersja wciąż je zawiera.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Inny program zmienił plik notatek; jego wersję zachowano jako %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>nie można pisać na standardowe wyjście</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Spróbuj &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
