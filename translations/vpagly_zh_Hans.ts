<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>所有便笺</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>单击转到便笺</translation>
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
        <translation>便笺</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>无法读取 %1 中的设置。</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>此系统上没有代码页 %1 的转换器。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; 不是代码页：请指定 windows-1250 至 windows-1258、windows-874、windows-932、windows-936、windows-949 或 windows-950 之一（或其编号）。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 后缺少值。</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions 与 --restore 不能同时使用。</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore 只接受一个 VERSION。</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions 与 --restore 只接受一个 NOTEFILE。</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore 需要 --versions 列出的 VERSION，放在 &apos;--&apos; 之前。</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page 只接受一个 NAME。</translation>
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

一个小巧的便笺本: 每次显示 NOTEFILE 中的一条便笺，默认为当前文件夹中的 %1。
文件必须存在；空文件含有一条空便笺。它的早期版本会自动保留 (当天第一次保存、
删除便笺或删减超过一半、接收其他程序的版本时)，保存在
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/)，
保留 60 天。用 VERSION 代替 NOTEFILE 时以只读方式打开，以便复制。

选项:
  --hidden       在托盘中启动 (没有托盘时最小化)
  --from-menu    如同从菜单启动: 未给出 NOTEFILE 时打开用户的便笺文件
                 $XDG_DATA_HOME/vpagly/notes.dat
                 (默认 ~/.local/share/vpagly/notes.dat)；首次会创建为
                 含一条空便笺的文件
  --versions     列出 NOTEFILE 保留的版本，最旧的在前: 时间、保留原因、
                 便笺数、下一版本丢失的便笺的开头文字，以及 VERSION 路径
  --restore VERSION
                 让该版本重新成为便笺文件；原有内容会先作为版本保留。
                 正在运行的副本会载入它
  --code-page NAME
                 以代码页 NAME 读写 NOTEFILE: windows-1250 至 windows-1258、
                 windows-874、windows-932 (日文)、windows-936 (简体中文)、
                 windows-949 (韩文)、windows-950 (繁体中文)，或仅其编号。
                 未指定时由 $XDG_CONFIG_HOME/vpagly/vpagly.conf
                 (~/.config/vpagly/) 中的 CodePage= 行决定，否则按 Windows 的
                 方式由区域设置 (LC_ALL、LC_CTYPE、LANG) 决定: 俄语为
                 windows-1251，英语和 C 区域设置为 windows-1252
  -h, --help     显示此帮助并退出
  -v, --version  显示版本并退出
  --             选项结束: NOTEFILE 可以以 &apos;-&apos; 开头

退出状态: 0 表示退出时便笺已保存，或版本已列出或恢复；1 表示无法读取便笺
文件、退出时无法保存便笺，或无法保留或恢复版本；2 表示命令行有误，例如
VERSION 不属于 NOTEFILE，或由 --code-page 或 CodePage= 指定的代码页
不在上述之列。
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>上一条便笺</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>单击此处查看最后一条便笺。</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>下一条便笺</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>新建便笺</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>新</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>删除当前便笺</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>删</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>切换便笺重要性</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>重</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>将所有便笺复制到剪贴板</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>复</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>在所有便笺中查找文本</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>找</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>在所有便笺中查找下一个</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>续</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>显示所有便笺</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>全</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>退</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>单击此处将当前日期插入便笺。</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>无法保存便笺文件！</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>便笺文件“%1”被链接或其他用户的文件取代，因此便笺没有保存到那里。移除占据其位置的内容后即可再次保存。</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>其他程序修改了便笺文件。它的版本已保留为 %1。</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>其他程序修改了便笺文件。它的版本已保留为 %1。</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> 该程序当时仍在写入文件: 保留的内容可能不完整。</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (只读)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>无法加载文件“%1”！</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>第 %1 条，共 %2 条</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>重要便笺</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便笺</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>在便笺中找不到字符串“%1”！</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>确定要删除当前便笺吗？</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>所有便笺已复制到剪贴板。</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>请输入要查找的文本:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>确定要退出 %1 吗？</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>太长，无法在此编辑: 只显示了 %2 个字符中的前 %1 个。</translation>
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
        <translation>确定</translation>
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
        <translation>无法在 @%1 上监听 (它防止第二个副本打开此便笺文件): %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly 已在此便笺文件上运行，但没有响应</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly 已在此便笺文件上运行</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1，但用户 %2 的进程占用了其名称: 未请求显示</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1，但没有响应</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>无法创建%1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>便笺文件</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>当天第一次保存</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>便笺已删除</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>便笺已删减</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>被其他程序替换</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>含 NUL 的文件，整体保留</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>恢复之前</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>已保留</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 条便笺</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n 条便笺</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>丢失“%1”  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>无法读取: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>无法读取 %1: %2；仍列出其保留的版本。</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>版本文件夹 %1 被拒绝: %2。</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>%1 没有保留早期版本 (在 %2 中)。
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>%1 的版本，保留在 %2 中，最旧的在前:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>无法读取 %1: %2。未恢复任何内容 (丢失的便笺文件可以重新创建为空文件，再恢复到其中)。</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 不是 %2 保留的版本；&apos;vpagly --versions&apos; 会列出它们。</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>无法读取 %1: %2。未恢复任何内容。</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>无法将 %1 的内容保留为版本 (%2: %3)。未恢复任何内容。</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>无法写入 %1: %2。原有内容也已保留为 %3。</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>已将 %1 (%2) 恢复到 %3；原有内容已保留为 %4。
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>从 NUL 起的 %1 个字节不会被加载，已略去；版本中仍保留着它们。
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>其他程序曾修改便笺文件；它的版本已保留为 %1。
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>无法写入标准输出</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>请尝试 &apos;vpagly --help&apos;。</translation>
    </message>
</context>
</TS>
