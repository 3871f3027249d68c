<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Все заметки</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Щёлкните, чтобы перейти к заметке</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, важная</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Заметка</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Не удаётся прочитать настройки в %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Для кодовой страницы %1 в этой системе нет преобразователя.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; — не кодовая страница: укажите одну из windows-1250 — windows-1258, windows-874, windows-932, windows-936, windows-949 и windows-950 (или её номер).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Нет значения после &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions и --restore несовместимы.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore принимает одну ВЕРСИЮ.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions и --restore принимают один ФАЙЛ.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>Для --restore нужна ВЕРСИЯ из списка --versions, перед &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page принимает одно ИМЯ.</translation>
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
        <translation>Использование: vpagly [--hidden] [--from-menu] [--] [ФАЙЛ | ВЕРСИЯ]
                vpagly --versions [--from-menu] [--] [ФАЙЛ]
                vpagly --restore ВЕРСИЯ [--from-menu] [--] [ФАЙЛ]

Небольшая записная книжка: по одной заметке за раз из ФАЙЛА, по умолчанию %1
в текущей папке. Файл должен существовать; пустой файл содержит одну пустую
заметку. Прежние версии файла сохраняются сами (первое сохранение за день,
удалённая или сокращённая больше чем вдвое заметка, версия другой программы)
в $XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) на 60
дней. ВЕРСИЯ вместо ФАЙЛА открывается только для чтения, чтобы копировать.

Параметры:
  --hidden       запуск в трее (свёрнутым, если трея нет)
  --from-menu    как запускает пункт меню: без ФАЙЛА открыть файл заметок
                 пользователя $XDG_DATA_HOME/vpagly/notes.dat
                 (по умолчанию ~/.local/share/vpagly/notes.dat); в первый
                 раз он создаётся с одной пустой заметкой
  --versions     вывести сохранённые версии ФАЙЛА, от старых к новым: время,
                 причина сохранения, число заметок, первые слова заметки,
                 потерянной в следующей версии, и путь ВЕРСИИ
  --restore ВЕРСИЯ
                 снова сделать эту версию файлом заметок; прежнее содержимое
                 сначала сохраняется как версия. Запущенная копия его подхватит
  --code-page ИМЯ
                 читать и записывать ФАЙЛ в кодовой странице ИМЯ: от
                 windows-1250 до windows-1258, windows-874, windows-932
                 (японская), windows-936 (китайская упрощённая), windows-949
                 (корейская), windows-950 (китайская традиционная) или только
                 её номер. Без параметра её задаёт строка CodePage= в
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/), иначе
                 локаль (LC_ALL, LC_CTYPE, LANG) — так, как выбирает Windows:
                 windows-1251 для русского, windows-1252 для английского и
                 локали C
  -h, --help     показать эту справку и выйти
  -v, --version  показать версию и выйти
  --             конец параметров: ФАЙЛ может начинаться с &apos;-&apos;

Код возврата: 0, если заметки сохранены в конце или версии выведены или
восстановлены; 1, если файл заметок не прочитан, заметки не сохранены в конце
или версию не удалось сохранить или восстановить; 2 при ошибке в командной
строке, например если ВЕРСИЯ не является версией ФАЙЛА или если кодовая
страница, заданная --code-page или CodePage=, не из перечисленных выше.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Предыдущая заметка</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Щёлкните, чтобы увидеть последнюю заметку.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Следующая заметка</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Создать заметку</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Н</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Удалить текущую заметку</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>У</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Переключить важность заметки</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>В</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Скопировать все заметки в буфер обмена</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>К</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Найти текст во всех заметках</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>П</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Найти далее во всех заметках</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ПД</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Показать все заметки</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Сп</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Выйти из программы</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>З</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Щёлкните, чтобы вставить текущую дату в заметку.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Не удалось сохранить файл заметок!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Файл заметок «%1» был заменён ссылкой или файлом другого пользователя, поэтому заметки туда не сохранены. Уберите то, что заняло его место, и они снова будут сохраняться.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Другая программа изменила файл заметок. Её версия сохранена как %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Другая программа изменила файл заметок. Её версии сохранены как %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Та программа ещё записывала файл: сохранённое может быть неполным.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (только чтение)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Не удалось загрузить файл «%1»!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Заметка %1 из %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Важная заметка</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Строка «%1» в заметках не найдена!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Удалить текущую заметку?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Все заметки скопированы в буфер обмена.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Введите текст для поиска:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Выйти из %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Слишком длинная для правки здесь: показаны только первые %1 из %2 символов.</translation>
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
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>не удаётся слушать @%1, что не даёт запустить вторую копию на этом файле заметок: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly уже запущена с этим файлом заметок, но не ответила</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly уже запущена с этим файлом заметок</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, но его имя занято процессом пользователя %2: показ не запрошен</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, но не ответила</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Не удаётся создать %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папку</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>файл заметок</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>первое сохранение за день</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>заметка удалена</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>заметка сокращена</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>заменён другой программой</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>файл с NUL, сохранён целиком</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>перед восстановлением</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>сохранена</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 заметка</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n заметка</numerusform>
            <numerusform>%n заметки</numerusform>
            <numerusform>%n заметок</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>потеряна «%1»  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>не читается: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>не удаётся прочитать %1: %2; сохранённые версии всё равно перечислены.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>папка версий %1 отклонена: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Прежних версий %1 не сохранено (в %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Версии %1, сохранённые в %2, от старых к новым:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>не удаётся прочитать %1: %2. Ничего не восстановлено (исчезнувший файл заметок можно создать заново, пустым, и восстановить в него).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 не является сохранённой версией %2; их перечисляет &apos;vpagly --versions&apos;.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>не удаётся прочитать %1: %2. Ничего не восстановлено.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>не удаётся сохранить содержимое %1 как версию (%2: %3). Ничего не восстановлено.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>не удаётся записать %1: %2. Прежнее содержимое также сохранено как %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) восстановлена в %3; прежнее содержимое сохранено как %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>%1 байт начиная с NUL, которые не загружаются, пропущены; в версии они остались.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Другая программа изменила файл заметок; её версия сохранена как %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>не удаётся писать в стандартный вывод</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Попробуйте &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
