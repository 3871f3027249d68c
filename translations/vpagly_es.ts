<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Todas las notas</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Pulse para ir a la nota</translation>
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
        <translation>No se pueden leer los ajustes de %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>La página de códigos %1 no tiene conversor en este sistema.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; no es una página de códigos: indique una de windows-1250 a windows-1258, windows-874, windows-932, windows-936, windows-949 y windows-950 (o su número).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Falta un valor tras &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions y --restore no van juntas.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore acepta una sola VERSIÓN.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions y --restore aceptan un solo ARCHIVO.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore necesita la VERSIÓN que lista --versions, antes de &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page acepta un solo NOMBRE.</translation>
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
        <translation>Uso: vpagly [--hidden] [--from-menu] [--] [ARCHIVO | VERSIÓN]
     vpagly --versions [--from-menu] [--] [ARCHIVO]
     vpagly --restore VERSIÓN [--from-menu] [--] [ARCHIVO]

Un pequeño bloc de notas: una nota cada vez desde ARCHIVO, por omisión %1 en
la carpeta actual. El archivo debe existir; un archivo vacío contiene una
nota vacía. Sus versiones anteriores se guardan solas (el primer guardado
del día, una nota borrada o recortada en más de la mitad, la versión de otro
programa aceptada) en $XDG_STATE_HOME/vpagly/versions/
(~/.local/state/vpagly/versions/) durante 60 días. Una VERSIÓN dada en lugar
de ARCHIVO se abre en solo lectura, para copiar de ella.

Opciones:
  --hidden       iniciar en la bandeja (minimizado si no hay bandeja)
  --from-menu    como lo inicia el menú: sin ARCHIVO, abrir el archivo de
                 notas del usuario $XDG_DATA_HOME/vpagly/notes.dat
                 (~/.local/share/vpagly/notes.dat por omisión); la primera
                 vez se crea con una nota vacía
  --versions     listar las versiones guardadas de ARCHIVO, la más antigua
                 primero: hora, motivo, notas, primeras palabras de una nota
                 que perdió la versión siguiente y la ruta de la VERSIÓN
  --restore VERSIÓN
                 volver a hacer de esa versión el archivo de notas; lo que
                 contenía se guarda antes como versión. Una copia en marcha
                 lo recoge
  --code-page NOMBRE
                 leer y escribir ARCHIVO en la página de códigos NOMBRE:
                 windows-1250 a windows-1258, windows-874, windows-932
                 (japonés), windows-936 (chino simplificado), windows-949
                 (coreano), windows-950 (chino tradicional), o solo su número.
                 Sin ella, la indica la línea CodePage= de
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/) y, si
                 no, la configuración regional (LC_ALL, LC_CTYPE, LANG), como
                 la elige Windows: windows-1251 para el ruso, windows-1252 para
                 el inglés y para la configuración regional C
  -h, --help     mostrar esta ayuda y terminar
  -v, --version  mostrar la versión y terminar
  --             fin de las opciones: un ARCHIVO puede empezar por &apos;-&apos;

Estado de salida: 0 si las notas se guardaron al final, o las versiones se
listaron o restauraron; 1 si no se pudo leer el archivo de notas, guardar las
notas al final, o guardar o restaurar una versión; 2 por un error en la línea
de órdenes, como una VERSIÓN que no es de ARCHIVO o una página de códigos, dada
con --code-page o CodePage=, que no es ninguna de las anteriores.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Nota anterior</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Pulse aquí para ver la última nota.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Nota siguiente</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Crear una nota</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Eliminar la nota actual</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>E</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Cambiar la prioridad de la nota</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Copiar todas las notas al portapapeles</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>C</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Buscar texto en todas las notas</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Buscar siguiente en todas las notas</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>BS</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Mostrar todas las notas</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Pulse aquí para insertar la fecha actual en la nota.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>¡No se pudo guardar el archivo de notas!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>El archivo de notas «%1» fue sustituido por un enlace o por un archivo de otro usuario, así que las notas no se guardaron ahí. Quite lo que ocupó su lugar y se volverán a guardar.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Otro programa cambió el archivo de notas. Su versión se guardó como %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Otro programa cambió el archivo de notas. Sus versiones se guardaron como %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Ese programa aún escribía el archivo: lo guardado puede estar incompleto.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (solo lectura)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>¡No se pudo cargar el archivo «%1»!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Nota %1 de %2</translation>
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
        <translation>¡No se encontró el texto «%1» en las notas!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>¿Seguro que desea eliminar la nota actual?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Todas las notas se han copiado al portapapeles.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Indique el texto que desea buscar:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>¿Seguro que desea salir de %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Demasiado larga para editarla aquí: solo se muestran los primeros %1 de sus %2 caracteres.</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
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
        <translation>no se puede escuchar en @%1, que evita una segunda copia con este archivo de notas: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly ya está en marcha con este archivo de notas pero no respondió</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly ya está en marcha con este archivo de notas</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, pero un proceso del usuario %2 tiene su nombre: no se le pidió mostrarse</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 pero no respondió</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>No se puede crear %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>la carpeta</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>el archivo de notas</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>primer guardado del día</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>nota borrada</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>nota recortada</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>sustituido por otro programa</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>archivo con un NUL, guardado entero</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>antes de una restauración</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>guardada</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 nota</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n nota</numerusform>
            <numerusform>%n notas</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>perdida «%1»  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>no se puede leer: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>no se puede leer %1: %2; las versiones guardadas se listan igualmente.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>se rechazó la carpeta de versiones %1: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>No hay versiones anteriores de %1 guardadas (en %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Versiones de %1, guardadas en %2, la más antigua primero:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>no se puede leer %1: %2. No se restauró nada (un archivo de notas desaparecido puede volver a crearse, vacío, para restaurar en él).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 no es una versión guardada de %2; &apos;vpagly --versions&apos; las lista.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>no se puede leer %1: %2. No se restauró nada.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>no se puede guardar lo que contiene %1 como versión (%2: %3). No se restauró nada.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>no se puede escribir %1: %2. Lo que contenía también se guardó como %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>Restaurada %1 (%2) en %3; lo que contenía antes se guardó como %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>Se omitieron los %1 bytes desde su NUL, que ninguna carga recoge; la versión los sigue conteniendo.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Otro programa había cambiado el archivo de notas; su versión se guardó como %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>no se puede escribir en la salida estándar</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Pruebe &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
