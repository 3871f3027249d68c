<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Tutte le note</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Fare clic per andare alla nota</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, prioritaria</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Impossibile leggere le impostazioni in %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Per la tabella codici %1 non c&apos;è un convertitore su questo sistema.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; non è una tabella codici: indicarne una da windows-1250 a windows-1258, windows-874, windows-932, windows-936, windows-949 e windows-950 (o il suo numero).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Manca un valore dopo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions e --restore non vanno insieme.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore accetta una sola VERSIONE.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions e --restore accettano un solo FILE.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore richiede la VERSIONE elencata da --versions, prima di &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page accetta un solo NOME.</translation>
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
        <translation>Uso: vpagly [--hidden] [--from-menu] [--] [FILE | VERSIONE]
     vpagly --versions [--from-menu] [--] [FILE]
     vpagly --restore VERSIONE [--from-menu] [--] [FILE]

Un piccolo blocco note: una nota alla volta da FILE, per impostazione
predefinita %1 nella cartella corrente. Il file deve esistere; un file vuoto
contiene una nota vuota. Le sue versioni precedenti sono conservate da sole
(il primo salvataggio del giorno, una nota eliminata o ridotta di oltre la
metà, la versione di un altro programma accolta) in
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) per 60
giorni. Una VERSIONE data al posto di FILE si apre in sola lettura.

Opzioni:
  --hidden       avvia nell&apos;area di notifica (ridotto a icona se manca)
  --from-menu    come lo avvia la voce di menu: senza FILE apre il file di
                 note dell&apos;utente $XDG_DATA_HOME/vpagly/notes.dat
                 (~/.local/share/vpagly/notes.dat per impostazione
                 predefinita); la prima volta viene creato con una nota vuota
  --versions     elenca le versioni conservate di FILE, dalla più vecchia:
                 ora, motivo, note, le prime parole di una nota persa dalla
                 versione successiva e il percorso della VERSIONE
  --restore VERSIONE
                 rende di nuovo quella versione il file di note; il contenuto
                 attuale è prima conservato come versione. Una copia in
                 esecuzione lo recepisce
  --code-page NOME
                 legge e scrive FILE nella tabella codici NOME: da windows-1250
                 a windows-1258, windows-874, windows-932 (giapponese),
                 windows-936 (cinese semplificato), windows-949 (coreano),
                 windows-950 (cinese tradizionale), o il solo numero. Senza
                 l&apos;opzione la indica la riga CodePage= di
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/),
                 altrimenti il locale (LC_ALL, LC_CTYPE, LANG), come la sceglie
                 Windows: windows-1251 per il russo, windows-1252 per l&apos;inglese
                 e per il locale C
  -h, --help     mostra questo aiuto ed esce
  -v, --version  mostra la versione ed esce
  --             fine delle opzioni: un FILE può iniziare con &apos;-&apos;

Stato di uscita: 0 se le note sono state salvate alla fine, o le versioni
elencate o ripristinate; 1 se non è stato possibile leggere il file di note,
salvare le note alla fine, o conservare o ripristinare una versione; 2 per un
errore sulla riga di comando, come una VERSIONE che non è di FILE o una tabella
codici, indicata con --code-page o CodePage=, che non è tra quelle sopra.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Nota precedente</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Fare clic qui per vedere l&apos;ultima nota.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Nota successiva</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Crea una nuova nota</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Elimina la nota corrente</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>E</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Attiva/disattiva la priorità della nota</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Copia tutte le note negli appunti</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>C</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Trova testo in tutte le note</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Trova successivo in tutte le note</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>TS</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Mostra tutte le note</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Tu</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Esci dall&apos;applicazione</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Es</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Fare clic qui per inserire la data corrente nella nota.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Impossibile salvare il file di note!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Il file di note «%1» è stato sostituito da un collegamento o da un file di un altro utente, quindi le note non vi sono state salvate. Rimuovere ciò che ne ha preso il posto e verranno salvate di nuovo.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Un altro programma ha modificato il file di note. La sua versione è stata conservata come %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Un altro programma ha modificato il file di note. Le sue versioni sono state conservate come %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Quel programma stava ancora scrivendo il file: ciò che è stato conservato potrebbe essere incompleto.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (sola lettura)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Impossibile caricare il file «%1»!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Nota %1 di %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Nota prioritaria</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Testo «%1» non trovato nelle note!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Eliminare davvero la nota corrente?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Tutte le note sono state copiate negli appunti.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Specificare il testo da trovare:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Uscire davvero da %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Troppo lunga da modificare qui: sono mostrati solo i primi %1 dei suoi %2 caratteri.</translation>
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
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>impossibile ascoltare su @%1, che tiene lontana una seconda copia da questo file di note: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly è già in esecuzione su questo file di note ma non ha risposto</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly è già in esecuzione su questo file di note</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, ma un processo dell&apos;utente %2 ne detiene il nome: non è stato chiesto di mostrarsi</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 ma non ha risposto</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Impossibile creare %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>la cartella</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>il file di note</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>primo salvataggio del giorno</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>nota eliminata</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>nota ridotta</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>sostituito da un altro programma</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>file con un NUL, conservato intero</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>prima di un ripristino</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>conservata</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 nota</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n nota</numerusform>
            <numerusform>%n note</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>persa «%1»  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>illeggibile: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>impossibile leggere %1: %2; le versioni conservate sono elencate comunque.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>la cartella delle versioni %1 è stata rifiutata: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Nessuna versione precedente di %1 è conservata (in %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Versioni di %1, conservate in %2, dalla più vecchia:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>impossibile leggere %1: %2. Nulla è stato ripristinato (un file di note sparito può essere ricreato, vuoto, per ripristinarvi).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 non è una versione conservata di %2; &apos;vpagly --versions&apos; le elenca.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>impossibile leggere %1: %2. Nulla è stato ripristinato.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>impossibile conservare il contenuto di %1 come versione (%2: %3). Nulla è stato ripristinato.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>impossibile scrivere %1: %2. Il contenuto precedente è conservato anche come %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>Ripristinata %1 (%2) in %3; il contenuto precedente è conservato come %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>I %1 byte dal suo NUL in poi, che nessun caricamento accoglie, sono stati tralasciati; la versione li contiene ancora.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Un altro programma aveva modificato il file di note; la sua versione è conservata come %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>impossibile scrivere sullo standard output</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Provare &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
