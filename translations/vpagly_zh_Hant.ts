<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>所有便條</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>按一下前往便條</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>，重要</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便條</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>無法讀取 %1 中的設定。</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>此系統上沒有字碼頁 %1 的轉換器。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; 不是字碼頁：請指定 windows-1250 至 windows-1258、windows-874、windows-932、windows-936、windows-949 或 windows-950 之一（或其編號）。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 之後缺少值。</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions 與 --restore 不能同時使用。</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore 只接受一個 VERSION。</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions 與 --restore 只接受一個 NOTEFILE。</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore 需要 --versions 列出的 VERSION，放在 &apos;--&apos; 之前。</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page 只接受一個 NAME。</translation>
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
        <translation>用法: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
      vpagly --versions [--from-menu] [--] [NOTEFILE]
      vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

一個小巧的便條本: 每次顯示 NOTEFILE 中的一則便條，預設為目前資料夾中的 %1。
檔案必須存在；空檔案含有一則空便條。它的早期版本會自動保留 (當天第一次儲存、
刪除便條或刪減超過一半、接收其他程式的版本時)，存放在
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/)，
保留 60 天。以 VERSION 取代 NOTEFILE 時會以唯讀方式開啟，以便複製。

選項:
  --hidden       在系統匣中啟動 (沒有系統匣時最小化)
  --from-menu    如同從選單啟動: 未指定 NOTEFILE 時開啟使用者的便條檔案
                 $XDG_DATA_HOME/vpagly/notes.dat
                 (預設 ~/.local/share/vpagly/notes.dat)；第一次會建立為
                 含一則空便條的檔案
  --versions     列出 NOTEFILE 保留的版本，最舊的在前: 時間、保留原因、
                 便條數、下一版本遺失的便條的開頭文字，以及 VERSION 路徑
  --restore VERSION
                 讓該版本重新成為便條檔案；原有內容會先保留為版本。
                 執行中的副本會載入它
  --code-page NAME
                 以字碼頁 NAME 讀寫 NOTEFILE: windows-1250 至 windows-1258、
                 windows-874、windows-932 (日文)、windows-936 (簡體中文)、
                 windows-949 (韓文)、windows-950 (繁體中文)，或僅其編號。
                 未指定時由 $XDG_CONFIG_HOME/vpagly/vpagly.conf
                 (~/.config/vpagly/) 中的 CodePage= 行決定，否則依 Windows 的
                 方式由地區設定 (LC_ALL、LC_CTYPE、LANG) 決定: 俄文為
                 windows-1251，英文和 C 地區設定為 windows-1252
  -h, --help     顯示此說明並結束
  -v, --version  顯示版本並結束
  --             選項結束: NOTEFILE 可以 &apos;-&apos; 開頭

結束狀態: 0 表示結束時便條已儲存，或版本已列出或還原；1 表示無法讀取便條
檔案、結束時無法儲存便條，或無法保留或還原版本；2 表示命令列有誤，例如
VERSION 不屬於 NOTEFILE，或由 --code-page 或 CodePage= 指定的字碼頁
不在上述之列。
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>上一則便條</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>按一下這裡查看最後一則便條。</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>下一則便條</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>新增便條</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>新</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>刪除目前的便條</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>刪</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>切換便條重要性</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>重</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>將所有便條複製到剪貼簿</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>複</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>在所有便條中尋找文字</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>找</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>在所有便條中尋找下一個</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>續</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>顯示所有便條</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>全</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>結束程式</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>結</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>按一下這裡將目前日期插入便條。</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>無法儲存便條檔案！</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>便條檔案「%1」被連結或其他使用者的檔案取代，因此便條沒有儲存到那裡。移除佔據其位置的內容後即可再次儲存。</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>其他程式修改了便條檔案。它的版本已保留為 %1。</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>其他程式修改了便條檔案。它的版本已保留為 %1。</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> 該程式當時仍在寫入檔案: 保留的內容可能不完整。</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (唯讀)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>無法載入檔案「%1」！</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>第 %1 則，共 %2 則</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>重要便條</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便條</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>在便條中找不到字串「%1」！</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>確定要刪除目前的便條嗎？</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>所有便條已複製到剪貼簿。</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>請輸入要尋找的文字:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>確定要結束 %1 嗎？</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>太長，無法在此編輯: 只顯示 %2 個字元中的前 %1 個。</translation>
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
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>無法在 @%1 上監聽 (它防止第二個副本開啟此便條檔案): %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly 已在此便條檔案上執行，但沒有回應</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly 已在此便條檔案上執行</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1，但使用者 %2 的行程佔用了其名稱: 未要求顯示</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1，但沒有回應</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>無法建立%1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>便條檔案</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>當天第一次儲存</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>便條已刪除</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>便條已刪減</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>被其他程式取代</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>含 NUL 的檔案，整個保留</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>還原之前</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>已保留</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 則便條</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n 則便條</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>遺失「%1」  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>無法讀取: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>無法讀取 %1: %2；仍列出其保留的版本。</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>版本資料夾 %1 遭拒: %2。</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>%1 沒有保留早期版本 (在 %2 中)。
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>%1 的版本，保留在 %2 中，最舊的在前:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>無法讀取 %1: %2。未還原任何內容 (遺失的便條檔案可以重新建立為空檔案，再還原到其中)。</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 不是 %2 保留的版本；&apos;vpagly --versions&apos; 會列出它們。</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>無法讀取 %1: %2。未還原任何內容。</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>無法將 %1 的內容保留為版本 (%2: %3)。未還原任何內容。</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>無法寫入 %1: %2。原有內容也已保留為 %3。</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>已將 %1 (%2) 還原到 %3；原有內容已保留為 %4。
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>從 NUL 起的 %1 個位元組不會被載入，已略去；版本中仍保留著它們。
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>其他程式曾修改便條檔案；它的版本已保留為 %1。
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>無法寫入標準輸出</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>請嘗試 &apos;vpagly --help&apos;。</translation>
    </message>
</context>
</TS>
