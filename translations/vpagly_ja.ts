<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>すべてのメモ</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>クリックしてメモへ移動</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>、重要</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>メモ</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>%1 の設定を読み込めません。</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>コードページ %1 の変換器がこのシステムにありません。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; はコードページではありません。windows-1250〜windows-1258、windows-874、windows-932、windows-936、windows-949、windows-950 のいずれか (またはその番号) を指定してください。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; の後に値がありません。</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions と --restore は同時に使えません。</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore に指定できる VERSION は一つです。</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions と --restore に指定できる NOTEFILE は一つです。</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore には --versions が示す VERSION を &apos;--&apos; の前に指定してください。</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page に指定できる NAME は一つです。</translation>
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
        <translation>使い方: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
        vpagly --versions [--from-menu] [--] [NOTEFILE]
        vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

小さなメモ帳です。NOTEFILE のメモを一度に一つずつ表示します。既定は現在の
フォルダーの %1 です。ファイルは存在している必要があり、空のファイルは空の
メモを一つ持ちます。以前の版は自動的に保管されます (その日最初の保存、削除
されたメモや半分以上短くなったメモ、取り込んだ他のプログラムの版)。保管先は
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) で、
60 日間です。NOTEFILE の代わりに VERSION を指定すると読み取り専用で開きます。

オプション:
  --hidden       トレイで起動する (トレイがなければ最小化)
  --from-menu    メニューからの起動: NOTEFILE がなければユーザーのメモファイル
                 $XDG_DATA_HOME/vpagly/notes.dat を開く (既定は
                 ~/.local/share/vpagly/notes.dat)。初回は空のメモ一つで作成
  --versions     NOTEFILE の保管された版を古い順に一覧表示する: 時刻、保管の
                 理由、メモの数、次の版で失われたメモの冒頭、VERSION のパス
  --restore VERSION
                 その版を再びメモファイルにする。現在の内容は先に版として
                 保管される。起動中のコピーはそれを読み込む
  --code-page NAME
                 NOTEFILE をコードページ NAME で読み書きする: windows-1250
                 〜windows-1258、windows-874、windows-932 (日本語)、
                 windows-936 (簡体字中国語)、windows-949 (韓国語)、
                 windows-950 (繁体字中国語)、または番号だけ。指定がなければ
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/)
                 の CodePage= 行が、それもなければロケール (LC_ALL、LC_CTYPE、
                 LANG) が Windows と同じ選び方で決める: ロシア語は
                 windows-1251、英語と C ロケールは windows-1252
  -h, --help     このヘルプを表示して終了する
  -v, --version  バージョンを表示して終了する
  --             オプションの終わり: NOTEFILE は &apos;-&apos; で始まってもよい

終了ステータス: 0 は終了時にメモを保存できたか、版を一覧表示または復元できた
とき。1 はメモファイルを読めない、終了時に保存できない、または版を保管・復元
できないとき。2 はコマンドラインの誤り (NOTEFILE の版でない VERSION や、
--code-page または CodePage= で指定した上記以外のコードページなど)。
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>前のメモ</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>クリックすると最後のメモを表示します。</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>次のメモ</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>新しいメモを作成</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>新</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>現在のメモを削除</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>削</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>メモの重要度を切り替え</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>重</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>すべてのメモをクリップボードにコピー</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>写</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>すべてのメモからテキストを検索</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>検</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>すべてのメモで次を検索</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>次</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>すべてのメモを表示</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>全</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>アプリケーションを終了</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>終</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>クリックすると現在の日付をメモに挿入します。</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>メモファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>メモファイル「%1」はリンクか他のユーザーのファイルに置き換えられたため、メモはそこに保存されませんでした。置き換わったものを取り除けば、再び保存されます。</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>他のプログラムがメモファイルを変更しました。その版は %1 として保管しました。</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>他のプログラムがメモファイルを変更しました。その版は %1 として保管しました。</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> そのプログラムはまだファイルを書き込み中でした。保管した内容は不完全かもしれません。</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (読み取り専用)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>ファイル「%1」を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>メモ %1/%2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>重要なメモ</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>文字列「%1」はメモに見つかりませんでした。</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>現在のメモを削除しますか?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>すべてのメモをクリップボードにコピーしました。</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>検索するテキストを入力してください:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>%1 を終了しますか?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>長すぎるためここでは編集できません: %2 文字のうち最初の %1 文字だけを表示しています。</translation>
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
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>@%1 で待ち受けできません (このメモファイルで二つ目のコピーを防ぐためのもの): %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly はこのメモファイルで既に実行中ですが、応答しませんでした</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly はこのメモファイルで既に実行中です</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1 が、その名前はユーザー %2 のプロセスが保持しています: 表示は要求しませんでした</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 が、応答しませんでした</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>%1 %2 を作成できません: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>メモファイル</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>その日最初の保存</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>メモの削除</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>メモの短縮</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>他のプログラムによる置き換え</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>NUL を含むファイル、全体を保管</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>復元の前</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>保管</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>メモ 1 件</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>メモ %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>失われたメモ「%1」  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>読み取れません: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>%1 を読み取れません: %2。保管された版はそれでも一覧表示します。</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>版のフォルダー %1 は拒否されました: %2。</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>%1 の以前の版は保管されていません (%2 内)。
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>%1 の版 (%2 に保管、古い順):
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>%1 を読み取れません: %2。何も復元しませんでした (なくなったメモファイルは空で作り直して、そこへ復元できます)。</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 は %2 の保管された版ではありません。&apos;vpagly --versions&apos; で一覧表示できます。</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>%1 を読み取れません: %2。何も復元しませんでした。</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>%1 の内容を版として保管できません (%2: %3)。何も復元しませんでした。</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>%1 に書き込めません: %2。以前の内容は %3 としても保管されています。</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) を %3 に復元しました。以前の内容は %4 として保管されています。
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>NUL 以降の %1 バイトは読み込まれないため省きました。版にはまだ含まれています。
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>他のプログラムがメモファイルを変更していました。その版は %1 として保管されています。
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>標準出力に書き込めません</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>&apos;vpagly --help&apos; を参照してください。</translation>
    </message>
</context>
</TS>
