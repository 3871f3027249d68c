<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he_IL">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>כל הפתקים</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>לחצו כדי לעבור לפתק</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, חשוב</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>פתק</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>לא ניתן לקרוא את ההגדרות בקובץ %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>לדף הקוד %1 אין ממיר במערכת זו.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>השם &apos;%1&apos; אינו דף קוד: יש לציין אחד מהבאים: windows-1250 עד windows-1258, windows-874, windows-932, windows-936, windows-949 או windows-950 (או את מספרו).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>חסר ערך אחרי &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>אין לשלב את --versions ואת --restore.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>‏--restore מקבל VERSION אחת.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>‏--versions ו-‏--restore מקבלים NOTEFILE אחד.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>‏--restore צריך את ה-VERSION ש-‏--versions מציג, לפני &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>‏--code-page מקבל NAME אחד.</translation>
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
        <translation>שימוש: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
       vpagly --versions [--from-menu] [--] [NOTEFILE]
       vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

פנקס פתקים קטן: פתק אחד בכל פעם מתוך NOTEFILE, כברירת מחדל %1 בתיקייה
הנוכחית. הקובץ חייב להיות קיים; קובץ ריק מכיל פתק ריק אחד. גרסאות קודמות
שלו נשמרות מעצמן (השמירה הראשונה של היום, פתק שנמחק או קוצר ביותר ממחציתו,
גרסה של תוכנה אחרת שהתקבלה) בתיקייה $XDG_STATE_HOME/vpagly/versions/
(~/.local/state/vpagly/versions/), למשך 60 יום. VERSION שניתנת במקום
NOTEFILE נפתחת לקריאה בלבד, כדי להעתיק ממנה.

אפשרויות:
  --hidden       הפעלה במגש המערכת (ממוזער כשאין מגש)
  --from-menu    כפי שהתפריט מפעיל: בלי NOTEFILE, פתיחת קובץ הפתקים של
                 המשתמש $XDG_DATA_HOME/vpagly/notes.dat
                 (~/.local/share/vpagly/notes.dat כברירת מחדל); בפעם
                 הראשונה הוא נוצר עם פתק ריק אחד
  --versions     הצגת הגרסאות השמורות של NOTEFILE, מהישנה לחדשה: זמן,
                 סיבה, פתקים, המילים הראשונות של פתק שהגרסה הבאה איבדה
                 ונתיב ה-VERSION
  --restore VERSION
                 הפיכת הגרסה הזו שוב לקובץ הפתקים; התוכן הקודם נשמר קודם
                 כגרסה. עותק פועל קולט אותו
  --code-page NAME
                 קריאה וכתיבה של NOTEFILE בדף הקוד NAME: windows-1250 עד
                 windows-1258, windows-874, windows-932 (יפנית), windows-936
                 (סינית מפושטת), windows-949 (קוריאנית), windows-950 (סינית
                 מסורתית), או רק מספרו. בלעדיה, קובעת אותו השורה CodePage=
                 בקובץ $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/),
                 ואחרת הגדרות האזור (LC_ALL, LC_CTYPE, LANG), כפי שמערכת
                 Windows בוחרת: windows-1251 לרוסית, windows-1252 לאנגלית
                 ולאזור C
  -h, --help     הצגת עזרה זו ויציאה
  -v, --version  הצגת הגרסה ויציאה
  --             סוף האפשרויות: NOTEFILE יכול להתחיל ב-&apos;-&apos;

מצב יציאה: 0 כשהפתקים נשמרו בסוף, או שהגרסאות הוצגו או שוחזרו; 1 כשלא
ניתן היה לקרוא את קובץ הפתקים, לשמור את הפתקים בסוף, או לשמור או לשחזר
גרסה; 2 לטעות בשורת הפקודה, כגון VERSION שאינה של NOTEFILE או דף קוד שאינו
מהרשימה שלמעלה, בין שצוין באפשרות --code-page ובין שבשורה CodePage=.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>הפתק הקודם</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>לחצו כאן כדי לראות את הפתק האחרון.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>הפתק הבא</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>יצירת פתק חדש</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ח</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>מחיקת הפתק הנוכחי</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>מ</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>החלפת חשיבות הפתק</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ע</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>העתקת כל הפתקים ללוח</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ה</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>חיפוש טקסט בכל הפתקים</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>חפ</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>חיפוש הבא בכל הפתקים</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>הב</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>הצגת כל הפתקים</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>כל</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>יציאה מהיישום</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>צ</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>לחצו כאן כדי להוסיף את התאריך הנוכחי לפתק.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>שמירת קובץ הפתקים נכשלה!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>קובץ הפתקים &quot;%1&quot; הוחלף בקישור או בקובץ של משתמש אחר, ולכן הפתקים לא נשמרו בו. הסירו את מה שתפס את מקומו והם יישמרו שוב.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>תוכנה אחרת שינתה את קובץ הפתקים. הגרסה שלה נשמרה בשם %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>תוכנה אחרת שינתה את קובץ הפתקים. הגרסאות שלה נשמרו בשמות %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> התוכנה ההיא עדיין כתבה את הקובץ: מה שנשמר עלול להיות חלקי.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (קריאה בלבד)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>טעינת הקובץ &quot;%1&quot; נכשלה!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>פתק %1 מתוך %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>פתק חשוב</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>פתק</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>המחרוזת &quot;%1&quot; לא נמצאה בפתקים!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>למחוק את הפתק הנוכחי?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>כל הפתקים הועתקו ללוח.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>נא לציין את הטקסט לחיפוש:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>לצאת מ-%1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>ארוך מכדי לערוך כאן: מוצגים רק %1 התווים הראשונים מתוך %2.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;כן</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;לא</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>לא ניתן להאזין ב-‎@%1, שמונע עותק שני על קובץ הפתקים הזה: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly כבר פועל על קובץ הפתקים הזה אך לא ענה</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly כבר פועל על קובץ הפתקים הזה</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, אך תהליך של המשתמש %2 מחזיק בשמו: לא התבקש להופיע</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 אך לא ענה</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>לא ניתן ליצור את %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>התיקייה</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>קובץ הפתקים</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>השמירה הראשונה של היום</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>פתק נמחק</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>פתק קוצר</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>הוחלף על ידי תוכנה אחרת</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>קובץ עם NUL, נשמר בשלמותו</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>לפני שחזור</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>נשמר</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>פתק אחד</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n פתק</numerusform>
            <numerusform>%n פתקים</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>אבד &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>לא ניתן לקריאה: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>לא ניתן לקרוא את %1: %2; הגרסאות שנשמרו ממנו מוצגות בכל זאת.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>תיקיית הגרסאות %1 נדחתה: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>לא נשמרו גרסאות קודמות של %1 (ב-%2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>גרסאות של %1, שמורות ב-%2, מהישנה לחדשה:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>לא ניתן לקרוא את %1: %2. דבר לא שוחזר (קובץ פתקים שנעלם אפשר ליצור מחדש, ריק, כדי לשחזר אליו).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 אינה גרסה שמורה של %2; &apos;vpagly --versions&apos; מציג אותן.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>לא ניתן לקרוא את %1: %2. דבר לא שוחזר.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>לא ניתן לשמור את תוכן %1 כגרסה (%2: %3). דבר לא שוחזר.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>לא ניתן לכתוב את %1: %2. התוכן הקודם שמור גם בשם %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>שוחזר %1 (%2) אל %3; התוכן הקודם שמור בשם %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>%1 הבתים מה-NUL והלאה, שאף טעינה אינה קוראת, הושמטו; הגרסה עדיין מכילה אותם.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>תוכנה אחרת שינתה את קובץ הפתקים; הגרסה שלה שמורה בשם %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>לא ניתן לכתוב לפלט התקני</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>נסו &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
