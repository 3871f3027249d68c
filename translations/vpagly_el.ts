<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Όλες οι σημειώσεις</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Κάντε κλικ για μετάβαση στη σημείωση</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, προτεραιότητα</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Σημείωση</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Δεν είναι δυνατή η ανάγνωση των ρυθμίσεων στο %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Η κωδικοσελίδα %1 δεν έχει μετατροπέα σε αυτό το σύστημα.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>Το &apos;%1&apos; δεν είναι κωδικοσελίδα: δώστε μία από windows-1250 έως windows-1258, windows-874, windows-932, windows-936, windows-949 και windows-950 (ή τον αριθμό της).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Λείπει τιμή μετά το &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>Τα --versions και --restore δεν συνδυάζονται.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>Το --restore δέχεται μία ΕΚΔΟΣΗ.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>Τα --versions και --restore δέχονται ένα ΑΡΧΕΙΟ.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>Το --restore θέλει την ΕΚΔΟΣΗ που δείχνει το --versions, πριν από το &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>Το --code-page δέχεται ένα ΟΝΟΜΑ.</translation>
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
        <translation>Χρήση: vpagly [--hidden] [--from-menu] [--] [ΑΡΧΕΙΟ | ΕΚΔΟΣΗ]
       vpagly --versions [--from-menu] [--] [ΑΡΧΕΙΟ]
       vpagly --restore ΕΚΔΟΣΗ [--from-menu] [--] [ΑΡΧΕΙΟ]

Ένα μικρό σημειωματάριο: μία σημείωση τη φορά από το ΑΡΧΕΙΟ, εξ ορισμού %1
στον τρέχοντα φάκελο. Το αρχείο πρέπει να υπάρχει· ένα κενό αρχείο περιέχει
μία κενή σημείωση. Παλαιότερες εκδόσεις του κρατούνται αυτόματα (η πρώτη
αποθήκευση της ημέρας, σημείωση που διαγράφηκε ή κόπηκε πάνω από το μισό, η
έκδοση άλλου προγράμματος) στο $XDG_STATE_HOME/vpagly/versions/
(~/.local/state/vpagly/versions/) για 60 ημέρες. Μια ΕΚΔΟΣΗ στη θέση του
ΑΡΧΕΙΟΥ ανοίγει μόνο για ανάγνωση, για αντιγραφή.

Επιλογές:
  --hidden       εκκίνηση στην περιοχή ειδοποιήσεων (ελαχιστοποιημένο αν λείπει)
  --from-menu    όπως το ξεκινά το μενού: χωρίς ΑΡΧΕΙΟ, άνοιγμα του αρχείου
                 σημειώσεων του χρήστη $XDG_DATA_HOME/vpagly/notes.dat
                 (εξ ορισμού ~/.local/share/vpagly/notes.dat)· την πρώτη
                 φορά δημιουργείται με μία κενή σημείωση
  --versions     λίστα των εκδόσεων του ΑΡΧΕΙΟΥ, η παλαιότερη πρώτη: ώρα,
                 αιτία, σημειώσεις, οι πρώτες λέξεις σημείωσης που έχασε η
                 επόμενη έκδοση και η διαδρομή της ΕΚΔΟΣΗΣ
  --restore ΕΚΔΟΣΗ
                 η έκδοση γίνεται ξανά το αρχείο σημειώσεων· το περιεχόμενό
                 του κρατείται πρώτα ως έκδοση. Ένα ανοιχτό αντίγραφο το
                 παραλαμβάνει
  --code-page ΟΝΟΜΑ
                 ανάγνωση και εγγραφή του ΑΡΧΕΙΟΥ στην κωδικοσελίδα ΟΝΟΜΑ:
                 windows-1250 έως windows-1258, windows-874, windows-932
                 (ιαπωνικά), windows-936 (απλοποιημένα κινεζικά), windows-949
                 (κορεατικά), windows-950 (παραδοσιακά κινεζικά) ή μόνο ο
                 αριθμός της. Χωρίς αυτήν, την ορίζει η γραμμή CodePage= του
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/),
                 αλλιώς η τοπική ρύθμιση (LC_ALL, LC_CTYPE, LANG), όπως τη
                 διαλέγουν τα Windows: windows-1251 για τα ρωσικά, windows-1252
                 για τα αγγλικά και την τοπική ρύθμιση C
  -h, --help     εμφάνιση αυτής της βοήθειας και τέλος
  -v, --version  εμφάνιση της έκδοσης και τέλος
  --             τέλος των επιλογών: ένα ΑΡΧΕΙΟ μπορεί να αρχίζει με &apos;-&apos;

Κωδικός εξόδου: 0 όταν οι σημειώσεις αποθηκεύτηκαν στο τέλος ή οι εκδόσεις
εμφανίστηκαν ή επαναφέρθηκαν· 1 όταν δεν διαβάστηκε το αρχείο σημειώσεων,
δεν αποθηκεύτηκαν οι σημειώσεις στο τέλος ή δεν κρατήθηκε ή επαναφέρθηκε
μια έκδοση· 2 για λάθος στη γραμμή εντολών, όπως ΕΚΔΟΣΗ που δεν ανήκει στο
ΑΡΧΕΙΟ ή κωδικοσελίδα, από το --code-page ή το CodePage=, που δεν είναι καμία
από τις παραπάνω.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Προηγούμενη σημείωση</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Κάντε κλικ για να δείτε την τελευταία σημείωση.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Επόμενη σημείωση</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Νέα σημείωση</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ν</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Διαγραφή της τρέχουσας σημείωσης</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Δ</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Εναλλαγή προτεραιότητας σημείωσης</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Π</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Αντιγραφή όλων των σημειώσεων στο πρόχειρο</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Α</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Εύρεση κειμένου σε όλες τις σημειώσεις</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ε</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Εύρεση επόμενου σε όλες τις σημειώσεις</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ΕΕ</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Εμφάνιση όλων των σημειώσεων</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ό</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Έξοδος από την εφαρμογή</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Τ</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Κάντε κλικ για να εισαγάγετε την τρέχουσα ημερομηνία στη σημείωση.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Αποτυχία αποθήκευσης του αρχείου σημειώσεων!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Το αρχείο σημειώσεων «%1» αντικαταστάθηκε από σύνδεσμο ή από αρχείο άλλου χρήστη, οπότε οι σημειώσεις δεν αποθηκεύτηκαν εκεί. Αφαιρέστε ό,τι πήρε τη θέση του και θα αποθηκεύονται ξανά.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Άλλο πρόγραμμα άλλαξε το αρχείο σημειώσεων. Η έκδοσή του κρατήθηκε ως %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Άλλο πρόγραμμα άλλαξε το αρχείο σημειώσεων. Οι εκδόσεις του κρατήθηκαν ως %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Εκείνο το πρόγραμμα έγραφε ακόμα το αρχείο: ό,τι κρατήθηκε μπορεί να είναι ελλιπές.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (μόνο ανάγνωση)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Αποτυχία φόρτωσης του αρχείου «%1»!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Σημείωση %1 από %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Σημείωση προτεραιότητας</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Σημείωση</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Το κείμενο «%1» δεν βρέθηκε στις σημειώσεις!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Να διαγραφεί η τρέχουσα σημείωση;</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Όλες οι σημειώσεις αντιγράφηκαν στο πρόχειρο.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Δώστε το κείμενο προς εύρεση:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Έξοδος από το %1;</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Πολύ μεγάλη για επεξεργασία εδώ: φαίνονται μόνο οι πρώτοι %1 από τους %2 χαρακτήρες της.</translation>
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
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ναι</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>Ό&amp;χι</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>αδύνατη η ακρόαση στο @%1, που κρατά μακριά δεύτερο αντίγραφο από αυτό το αρχείο σημειώσεων: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>Το VPagly τρέχει ήδη με αυτό το αρχείο σημειώσεων αλλά δεν απάντησε</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>Το VPagly τρέχει ήδη με αυτό το αρχείο σημειώσεων</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, αλλά μια διεργασία του χρήστη %2 κατέχει το όνομά του: δεν ζητήθηκε εμφάνιση</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 αλλά δεν απάντησε</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Αδύνατη η δημιουργία %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>του φακέλου</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>του αρχείου σημειώσεων</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>πρώτη αποθήκευση της ημέρας</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>διαγραφή σημείωσης</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>σημείωση συντομεύτηκε</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>αντικατάσταση από άλλο πρόγραμμα</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>αρχείο με NUL, κρατήθηκε ολόκληρο</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>πριν από επαναφορά</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>κρατήθηκε</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 σημείωση</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n σημείωση</numerusform>
            <numerusform>%n σημειώσεις</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>χάθηκε «%1»  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>δεν διαβάζεται: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>αδύνατη η ανάγνωση του %1: %2· οι εκδόσεις του εμφανίζονται παρ&apos; όλα αυτά.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>ο φάκελος εκδόσεων %1 απορρίφθηκε: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Δεν κρατούνται παλαιότερες εκδόσεις του %1 (στο %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Εκδόσεις του %1, στο %2, η παλαιότερη πρώτη:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>αδύνατη η ανάγνωση του %1: %2. Δεν έγινε επαναφορά (ένα αρχείο σημειώσεων που χάθηκε μπορεί να δημιουργηθεί ξανά, κενό, για επαναφορά σε αυτό).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>Το %1 δεν είναι έκδοση του %2· το &apos;vpagly --versions&apos; τις δείχνει.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>αδύνατη η ανάγνωση του %1: %2. Δεν έγινε επαναφορά.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>αδύνατο να κρατηθεί το περιεχόμενο του %1 ως έκδοση (%2: %3). Δεν έγινε επαναφορά.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>αδύνατη η εγγραφή του %1: %2. Το προηγούμενο περιεχόμενο κρατείται και ως %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>Επαναφέρθηκε το %1 (%2) στο %3· το προηγούμενο περιεχόμενο κρατείται ως %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>Τα %1 byte από το NUL και μετά, που καμία φόρτωση δεν διαβάζει, παραλείφθηκαν· η έκδοση τα περιέχει ακόμα.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Άλλο πρόγραμμα είχε αλλάξει το αρχείο σημειώσεων· η έκδοσή του κρατείται ως %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>αδύνατη η εγγραφή στην τυπική έξοδο</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Δοκιμάστε &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
