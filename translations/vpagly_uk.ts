<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Усі нотатки</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Клацніть, щоб перейти до нотатки</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, важлива</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Нотатка</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Не вдається прочитати налаштування в %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Для кодової сторінки %1 у цій системі немає перетворювача.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; — не кодова сторінка: вкажіть одну з windows-1250 — windows-1258, windows-874, windows-932, windows-936, windows-949 і windows-950 (або її номер).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Немає значення після &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions і --restore несумісні.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore приймає одну ВЕРСІЮ.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions і --restore приймають один ФАЙЛ.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>Для --restore потрібна ВЕРСІЯ зі списку --versions, перед &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page приймає одну НАЗВУ.</translation>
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
        <translation>Використання: vpagly [--hidden] [--from-menu] [--] [ФАЙЛ | ВЕРСІЯ]
                vpagly --versions [--from-menu] [--] [ФАЙЛ]
                vpagly --restore ВЕРСІЯ [--from-menu] [--] [ФАЙЛ]

Невеликий записник: по одній нотатці за раз із ФАЙЛУ, типово %1
у поточній теці. Файл має існувати; порожній файл містить одну порожню
нотатку. Попередні версії файлу зберігаються самі (перше збереження за день,
нотатку видалено або скорочено більш ніж наполовину, версія іншої програми)
у $XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) на 60
днів. ВЕРСІЯ замість ФАЙЛУ відкривається лише для читання, щоб копіювати.

Параметри:
  --hidden       запуск у треї (згорнутим, якщо трею немає)
  --from-menu    як запускає пункт меню: без ФАЙЛУ відкрити файл нотаток
                 користувача $XDG_DATA_HOME/vpagly/notes.dat
                 (типово ~/.local/share/vpagly/notes.dat); першого разу
                 його створено з однією порожньою нотаткою
  --versions     показати збережені версії ФАЙЛУ, від старих до нових: час,
                 причина збереження, кількість нотаток, перші слова нотатки,
                 втраченої в наступній версії, і шлях ВЕРСІЇ
  --restore ВЕРСІЯ
                 знову зробити цю версію файлом нотаток; попередній вміст
                 спершу зберігається як версія. Запущена копія його підхопить
  --code-page НАЗВА
                 читати й записувати ФАЙЛ у кодовій сторінці НАЗВА: від
                 windows-1250 до windows-1258, windows-874, windows-932
                 (японська), windows-936 (китайська спрощена), windows-949
                 (корейська), windows-950 (китайська традиційна) або лише її
                 номер. Без параметра її задає рядок CodePage= у
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/),
                 інакше локаль (LC_ALL, LC_CTYPE, LANG) — так, як обирає
                 Windows: windows-1251 для російської, windows-1252 для
                 англійської та локалі C
  -h, --help     показати цю довідку і вийти
  -v, --version  показати версію і вийти
  --             кінець параметрів: ФАЙЛ може починатися з &apos;-&apos;

Код виходу: 0, якщо нотатки збережено наприкінці або версії показано чи
відновлено; 1, якщо файл нотаток не прочитано, нотатки не збережено
наприкінці або версію не вдалося зберегти чи відновити; 2 у разі помилки
в командному рядку, наприклад якщо ВЕРСІЯ не є версією ФАЙЛУ або якщо кодова
сторінка, задана --code-page чи CodePage=, не з перелічених вище.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Попередня нотатка</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Клацніть, щоб побачити останню нотатку.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Наступна нотатка</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Створити нотатку</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Н</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Стерти поточну нотатку</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>С</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Перемкнути важливість нотатки</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>П</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Копіювати всі нотатки в буфер обміну</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>К</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Знайти текст у всіх нотатках</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>З</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Знайти далі у всіх нотатках</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ЗД</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Показати всі нотатки</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Усі</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Вийти з програми</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>В</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Клацніть, щоб вставити поточну дату в нотатку.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Не вдалося зберегти файл нотаток!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Файл нотаток «%1» замінено посиланням або файлом іншого користувача, тому нотатки туди не збережено. Приберіть те, що зайняло його місце, і вони знову зберігатимуться.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Інша програма змінила файл нотаток. Її версію збережено як %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Інша програма змінила файл нотаток. Її версії збережено як %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Та програма ще записувала файл: збережене може бути неповним.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (лише читання)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Не вдалося завантажити файл «%1»!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Нотатка %1 з %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Важлива нотатка</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Нотатка</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Рядок «%1» у нотатках не знайдено!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Видалити поточну нотатку?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Усі нотатки скопійовано в буфер обміну.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Введіть текст для пошуку:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Вийти з %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Задовга для редагування тут: показано лише перші %1 з %2 символів.</translation>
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
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Так</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ні</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>не вдається слухати @%1, що не дає запустити другу копію на цьому файлі нотаток: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly вже запущено з цим файлом нотаток, але вона не відповіла</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly вже запущено з цим файлом нотаток</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, але його ім&apos;я зайняте процесом користувача %2: показ не запитано</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, але вона не відповіла</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Не вдається створити %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>теку</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>файл нотаток</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>перше збереження за день</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>нотатку видалено</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>нотатку скорочено</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>замінено іншою програмою</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>файл із NUL, збережено цілим</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>перед відновленням</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>збережено</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 нотатка</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n нотатка</numerusform>
            <numerusform>%n нотатки</numerusform>
            <numerusform>%n нотаток</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>втрачено «%1»  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>не читається: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>не вдається прочитати %1: %2; збережені версії все одно показано.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>теку версій %1 відхилено: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Попередніх версій %1 не збережено (у %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Версії %1, збережені в %2, від старих до нових:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>не вдається прочитати %1: %2. Нічого не відновлено (зниклий файл нотаток можна створити знову, порожнім, і відновити в нього).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 не є збереженою версією %2; їх показує &apos;vpagly --versions&apos;.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>не вдається прочитати %1: %2. Нічого не відновлено.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>не вдається зберегти вміст %1 як версію (%2: %3). Нічого не відновлено.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>не вдається записати %1: %2. Попередній вміст також збережено як %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) відновлено в %3; попередній вміст збережено як %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>%1 байт від NUL, які не завантажуються, пропущено; у версії вони залишилися.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Інша програма змінила файл нотаток; її версію збережено як %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>не вдається писати в стандартний вивід</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Спробуйте &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
