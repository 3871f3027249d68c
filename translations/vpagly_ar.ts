<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>كل الملاحظات</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>انقر للانتقال إلى الملاحظة</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>، مهمة</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>تعذّرت قراءة الإعدادات في %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>صفحة الترميز %1 ليس لها محوّل على هذا النظام.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>ليست &apos;%1&apos; صفحة ترميز: اذكر إحدى الصفحات من windows-1250 إلى windows-1258، أو windows-874، أو windows-932، أو windows-936، أو windows-949، أو windows-950 (أو رقمها).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>قيمة مفقودة بعد &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>لا يجتمع --versions و--restore.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>يأخذ --restore إصدارًا VERSION واحدًا.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>يأخذ --versions و--restore ملفًا NOTEFILE واحدًا.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>يحتاج --restore إلى VERSION الذي يسرده --versions، قبل &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>يأخذ --code-page اسمًا NAME واحدًا.</translation>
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
        <translation>الاستخدام: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
           vpagly --versions [--from-menu] [--] [NOTEFILE]
           vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

مفكرة صغيرة: ملاحظة واحدة في كل مرة من NOTEFILE، وهو افتراضيًا %1 في المجلد
الحالي. يجب أن يكون الملف موجودًا؛ والملف الفارغ يحوي ملاحظة فارغة واحدة.
تُحفظ إصداراته السابقة تلقائيًا (أول حفظ في اليوم، أو ملاحظة حُذفت أو قُصّ
أكثر من نصفها، أو إصدار برنامج آخر أُخذ به) في $XDG_STATE_HOME/vpagly/versions/
(~/.local/state/vpagly/versions/) لمدة 60 يومًا. الإصدار VERSION المعطى بدل
NOTEFILE يُفتح للقراءة فقط، للنسخ منه.

الخيارات:
  --hidden       البدء في صينية النظام (مصغّرًا حيث لا صينية)
  --from-menu    كما تشغّله القائمة: دون NOTEFILE يُفتح ملف ملاحظات المستخدم
                 $XDG_DATA_HOME/vpagly/notes.dat
                 (افتراضيًا ~/.local/share/vpagly/notes.dat)؛ في المرة
                 الأولى يُنشأ وفيه ملاحظة فارغة واحدة
  --versions     سرد الإصدارات المحفوظة من NOTEFILE، الأقدم أولًا: الوقت،
                 وسبب الحفظ، والملاحظات، وأول كلمات ملاحظة فقدها الإصدار
                 التالي، ومسار VERSION
  --restore VERSION
                 جعل ذلك الإصدار ملف الملاحظات من جديد؛ يُحفظ ما كان فيه
                 أولًا كإصدار. والنسخة العاملة تأخذه
  --code-page NAME
                 قراءة NOTEFILE وكتابته بصفحة الترميز NAME: من windows-1250 إلى
                 windows-1258، أو windows-874، أو windows-932 (اليابانية)، أو
                 windows-936 (الصينية المبسّطة)، أو windows-949 (الكورية)، أو
                 windows-950 (الصينية التقليدية)، أو رقمها وحده. من دونه يحدّدها
                 السطر CodePage= في $XDG_CONFIG_HOME/vpagly/vpagly.conf
                 (~/.config/vpagly/)، وإلا فالإعداد المحلي (LC_ALL، LC_CTYPE،
                 LANG) كما يختارها Windows: windows-1251 للروسية، windows-1252
                 للإنجليزية وللإعداد المحلي C
  -h, --help     عرض هذه المساعدة والخروج
  -v, --version  عرض الإصدار والخروج
  --             نهاية الخيارات: قد يبدأ NOTEFILE بـ &apos;-&apos;

حالة الخروج: 0 إذا حُفظت الملاحظات في النهاية، أو سُردت الإصدارات أو
استُعيدت؛ 1 إذا تعذّرت قراءة ملف الملاحظات، أو حفظ الملاحظات في النهاية، أو
حفظ إصدار أو استعادته؛ 2 لخطأ في سطر الأوامر، مثل VERSION ليس من NOTEFILE أو
صفحة ترميز، يسمّيها --code-page أو CodePage=، ليست مما سبق.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>الملاحظة السابقة</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>انقر هنا لرؤية آخر ملاحظة.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>الملاحظة التالية</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>إنشاء ملاحظة جديدة</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ج</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>حذف الملاحظة الحالية</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ح</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>تبديل أهمية الملاحظة</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>أ</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>نسخ كل الملاحظات إلى الحافظة</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ن</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>البحث عن نص في كل الملاحظات</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ب</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>البحث عن التالي في كل الملاحظات</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>تا</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>عرض كل الملاحظات</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>كل</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>إنهاء التطبيق</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>خ</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>انقر هنا لإدراج التاريخ الحالي في الملاحظة.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>تعذّر حفظ ملف الملاحظات!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>استُبدل ملف الملاحظات &quot;%1&quot; بوصلة أو بملف مستخدم آخر، لذا لم تُحفظ الملاحظات فيه. أزل ما حلّ محله وستُحفظ من جديد.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>غيّر برنامج آخر ملف الملاحظات. حُفظ إصداره باسم %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>غيّر برنامج آخر ملف الملاحظات. حُفظت إصداراته بالأسماء %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> كان ذلك البرنامج لا يزال يكتب الملف: قد يكون المحفوظ ناقصًا.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (للقراءة فقط)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>تعذّر تحميل الملف &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>الملاحظة %1 من %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>ملاحظة مهمة</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>لم يُعثر على النص &quot;%1&quot; في الملاحظات!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>هل تريد حذف الملاحظة الحالية؟</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>نُسخت كل الملاحظات إلى الحافظة.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>اكتب النص المراد البحث عنه:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>هل تريد إنهاء %1؟</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>أطول من أن تُحرَّر هنا: لا يظهر إلا أول %1 من أحرفها البالغة %2.</translation>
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
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;نعم</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;لا</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>تتعذّر المراقبة على ‎@%1، الذي يمنع نسخة ثانية على ملف الملاحظات هذا: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly يعمل بالفعل على ملف الملاحظات هذا لكنه لم يستجب</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly يعمل بالفعل على ملف الملاحظات هذا</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1، لكن عملية للمستخدم %2 تمسك باسمه: لم يُطلب منه الظهور</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 لكنه لم يستجب</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>يتعذّر إنشاء %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>المجلد</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>ملف الملاحظات</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>أول حفظ في اليوم</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>حُذفت ملاحظة</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>قُصّرت ملاحظة</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>استبدله برنامج آخر</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>ملف فيه NUL، حُفظ كاملًا</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>قبل استعادة</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>محفوظ</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>ملاحظة واحدة</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n ملاحظة</numerusform>
            <numerusform>%n ملاحظة</numerusform>
            <numerusform>%n ملاحظة</numerusform>
            <numerusform>%n ملاحظات</numerusform>
            <numerusform>%n ملاحظة</numerusform>
            <numerusform>%n ملاحظة</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>فُقدت &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>تتعذّر قراءته: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>تتعذّر قراءة %1: %2؛ الإصدارات المحفوظة منه مسرودة على أي حال.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>رُفض مجلد الإصدارات %1: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>لا إصدارات سابقة محفوظة من %1 (في %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>إصدارات %1، المحفوظة في %2، الأقدم أولًا:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>تتعذّر قراءة %1: %2. لم يُستعد شيء (يمكن إنشاء ملف الملاحظات المفقود من جديد، فارغًا، للاستعادة إليه).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 ليس إصدارًا محفوظًا من %2؛ يسردها &apos;vpagly --versions&apos;.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>تتعذّر قراءة %1: %2. لم يُستعد شيء.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>يتعذّر حفظ محتوى %1 كإصدار (%2: %3). لم يُستعد شيء.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>تعذّرت كتابة %1: %2. ما كان فيه محفوظ أيضًا باسم %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>استُعيد %1 (%2) إلى %3؛ ما كان فيه محفوظ باسم %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>أُسقطت %1 بايت من NUL فصاعدًا، لا يقرؤها أي تحميل؛ وما زال الإصدار يحويها.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>كان برنامج آخر قد غيّر ملف الملاحظات؛ إصداره محفوظ باسم %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>تتعذّر الكتابة إلى المخرج القياسي</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>جرّب &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
