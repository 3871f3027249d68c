<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Toutes les notes</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Cliquer pour aller à la note</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, prioritaire</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Impossible de lire les réglages dans %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>La page de code %1 n&apos;a pas de convertisseur sur ce système.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; n&apos;est pas une page de code : indiquez l&apos;une de windows-1250 à windows-1258, windows-874, windows-932, windows-936, windows-949 et windows-950 (ou son numéro).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Valeur manquante après « %1 ».</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions et --restore ne vont pas ensemble.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore prend une seule VERSION.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions et --restore prennent un seul FICHIER.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore demande la VERSION que liste --versions, avant « -- ».</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page prend un seul NOM.</translation>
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
        <translation>Usage : vpagly [--hidden] [--from-menu] [--] [FICHIER | VERSION]
        vpagly --versions [--from-menu] [--] [FICHIER]
        vpagly --restore VERSION [--from-menu] [--] [FICHIER]

Un petit bloc-notes : une note à la fois depuis FICHIER, par défaut %1 dans
le dossier courant. Le fichier doit exister ; un fichier vide contient une
note vide. Ses versions antérieures sont gardées d&apos;elles-mêmes (premier
enregistrement du jour, note supprimée ou réduite de plus de moitié, version
d&apos;un autre programme reprise) dans $XDG_STATE_HOME/vpagly/versions/
(~/.local/state/vpagly/versions/), pendant 60 jours. Une VERSION donnée à la
place de FICHIER s&apos;ouvre en lecture seule, pour y copier.

Options :
  --hidden       démarrer dans la zone de notification (réduit s&apos;il n&apos;y en a pas)
  --from-menu    comme le lance le menu : sans FICHIER, ouvrir le fichier de
                 notes de l&apos;utilisateur $XDG_DATA_HOME/vpagly/notes.dat
                 (~/.local/share/vpagly/notes.dat par défaut) ; la première
                 fois, il est créé avec une note vide
  --versions     lister les versions gardées de FICHIER, la plus ancienne
                 d&apos;abord : heure, raison, notes, premiers mots d&apos;une note que
                 la version suivante a perdue, et chemin de la VERSION
  --restore VERSION
                 refaire de cette version le fichier de notes ; son contenu
                 est d&apos;abord gardé comme version. Une copie lancée le reprend
  --code-page NOM
                 lire et écrire FICHIER dans la page de code NOM : windows-1250
                 à windows-1258, windows-874, windows-932 (japonais),
                 windows-936 (chinois simplifié), windows-949 (coréen),
                 windows-950 (chinois traditionnel), ou son seul numéro. Sans
                 elle, la ligne CodePage= de
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/) la
                 désigne, sinon la locale (LC_ALL, LC_CTYPE, LANG), comme
                 Windows la choisit : windows-1251 pour le russe, windows-1252
                 pour l&apos;anglais et la locale C
  -h, --help     afficher cette aide et quitter
  -v, --version  afficher la version et quitter
  --             fin des options : un FICHIER peut commencer par &apos;-&apos;

Code de retour : 0 si les notes ont été enregistrées à la fin, ou les versions
listées ou restaurées ; 1 si le fichier de notes n&apos;a pu être lu, les notes
enregistrées à la fin, ou une version gardée ou restaurée ; 2 pour une erreur
sur la ligne de commande, comme une VERSION qui n&apos;est pas une de FICHIER ou une
page de code, nommée par --code-page ou CodePage=, qui n&apos;est aucune de celles
ci-dessus.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Note précédente</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Cliquer ici pour voir la dernière note.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Note suivante</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Créer une note</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Supprimer la note courante</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Basculer la priorité de la note</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Copier toutes les notes dans le presse-papiers</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>C</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Rechercher un texte dans toutes les notes</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>R</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Rechercher le suivant dans toutes les notes</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>RS</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Afficher toutes les notes</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Quitter l&apos;application</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Q</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Cliquer ici pour insérer la date du jour dans la note.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Échec de l&apos;enregistrement du fichier de notes !</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Le fichier de notes « %1 » a été remplacé par un lien ou par un fichier d&apos;un autre utilisateur : les notes n&apos;y ont pas été enregistrées. Retirez ce qui a pris sa place et elles le seront de nouveau.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Un autre programme a modifié le fichier de notes. Sa version a été gardée sous %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Un autre programme a modifié le fichier de notes. Ses versions ont été gardées sous %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Ce programme écrivait encore le fichier : ce qui a été gardé peut être incomplet.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (lecture seule)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Échec du chargement du fichier « %1 » !</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Note %1 sur %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Note prioritaire</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Texte « %1 » introuvable dans les notes !</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Voulez-vous vraiment supprimer la note courante ?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Toutes les notes ont été copiées dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Indiquez le texte à rechercher :</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Voulez-vous vraiment quitter %1 ?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Trop longue pour être modifiée ici : seuls les %1 premiers de ses %2 caractères sont affichés.</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>impossible d&apos;écouter sur @%1, qui tient une seconde copie à l&apos;écart de ce fichier de notes : %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly tourne déjà sur ce fichier de notes mais n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly tourne déjà sur ce fichier de notes</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, mais un processus de l&apos;utilisateur %2 détient son nom : affichage non demandé</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 mais n&apos;a pas répondu</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Impossible de créer %1 %2 : %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>le dossier</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>le fichier de notes</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>premier enregistrement du jour</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>note supprimée</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>note raccourcie</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>remplacé par un autre programme</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>fichier avec un NUL, gardé entier</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>avant une restauration</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>gardée</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 note</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>perdu « %1 »  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>illisible : </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>impossible de lire %1 : %2 ; les versions gardées sont listées quand même.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>le dossier des versions %1 a été refusé : %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Aucune version antérieure de %1 n&apos;est gardée (dans %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Versions de %1, gardées dans %2, la plus ancienne d&apos;abord :
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>impossible de lire %1 : %2. Rien n&apos;a été restauré (un fichier de notes disparu peut être recréé, vide, pour y restaurer).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 n&apos;est pas une version gardée de %2 ; &apos;vpagly --versions&apos; les liste.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>impossible de lire %1 : %2. Rien n&apos;a été restauré.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>impossible de garder le contenu de %1 comme version (%2 : %3). Rien n&apos;a été restauré.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>impossible d&apos;écrire %1 : %2. Son ancien contenu est aussi gardé sous %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) restaurée dans %3 ; l&apos;ancien contenu est gardé sous %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>Les %1 octets à partir de son NUL, qu&apos;aucun chargement ne prend, ont été laissés de côté ; la version les contient toujours.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Un autre programme avait modifié le fichier de notes ; sa version est gardée sous %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>impossible d&apos;écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Essayez &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
