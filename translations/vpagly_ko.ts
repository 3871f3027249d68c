<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>모든 메모</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>클릭하면 메모로 이동</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, 중요</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>메모</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>%1의 설정을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>이 시스템에는 코드 페이지 %1의 변환기가 없습니다.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos;은(는) 코드 페이지가 아닙니다. windows-1250부터 windows-1258, windows-874, windows-932, windows-936, windows-949, windows-950 중 하나(또는 그 번호)를 지정하십시오.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 뒤에 값이 없습니다.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions와 --restore는 함께 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore에는 VERSION을 하나만 줄 수 있습니다.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions와 --restore에는 NOTEFILE을 하나만 줄 수 있습니다.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore에는 --versions가 나열한 VERSION을 &apos;--&apos; 앞에 주어야 합니다.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page에는 NAME을 하나만 줄 수 있습니다.</translation>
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
        <translation>사용법: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
        vpagly --versions [--from-menu] [--] [NOTEFILE]
        vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

작은 메모장: NOTEFILE의 메모를 한 번에 하나씩 보여 줍니다. 기본값은 현재
폴더의 %1입니다. 파일이 있어야 하며, 빈 파일에는 빈 메모 하나가 있습니다.
이전 버전은 저절로 보관됩니다 (그날 첫 저장, 삭제되었거나 절반 넘게 잘린
메모, 받아들인 다른 프로그램의 버전). 보관 위치는
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/)이며 60일
동안 보관합니다. NOTEFILE 대신 VERSION을 주면 읽기 전용으로 엽니다.

옵션:
  --hidden       트레이에서 시작 (트레이가 없으면 최소화)
  --from-menu    메뉴에서 시작하듯이: NOTEFILE이 없으면 사용자의 메모 파일
                 $XDG_DATA_HOME/vpagly/notes.dat을 엶
                 (기본값 ~/.local/share/vpagly/notes.dat). 처음에는 빈
                 메모 하나로 만들어짐
  --versions     NOTEFILE의 보관된 버전을 오래된 순으로 나열: 시각, 보관
                 이유, 메모 수, 다음 버전에서 잃은 메모의 첫 단어, VERSION 경로
  --restore VERSION
                 그 버전을 다시 메모 파일로 만듦. 기존 내용은 먼저 버전으로
                 보관됨. 실행 중인 사본이 이를 받아들임
  --code-page NAME
                 코드 페이지 NAME으로 NOTEFILE을 읽고 씀: windows-1250부터
                 windows-1258, windows-874, windows-932 (일본어), windows-936
                 (중국어 간체), windows-949 (한국어), windows-950 (중국어
                 번체), 또는 그 번호만. 이 옵션이 없으면
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/)의
                 CodePage= 줄이 정하고, 그것도 없으면 로캘 (LC_ALL, LC_CTYPE,
                 LANG)이 Windows와 같은 방식으로 정함: 러시아어는 windows-1251,
                 영어와 C 로캘은 windows-1252
  -h, --help     이 도움말을 보이고 끝냄
  -v, --version  버전을 보이고 끝냄
  --             옵션의 끝: NOTEFILE은 &apos;-&apos;로 시작해도 됨

종료 상태: 0은 끝날 때 메모를 저장했거나 버전을 나열 또는 복원했을 때, 1은
메모 파일을 읽지 못했거나, 끝날 때 저장하지 못했거나, 버전을 보관 또는
복원하지 못했을 때, 2는 명령줄 오류 (NOTEFILE의 버전이 아닌 VERSION, 또는
--code-page나 CodePage=로 지정한 코드 페이지가 위 목록에 없을 때 등).
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>이전 메모</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>여기를 클릭하면 마지막 메모를 봅니다.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>다음 메모</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>새 메모 만들기</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>새</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>현재 메모 삭제</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>삭</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>메모 중요도 전환</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>중</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>모든 메모를 클립보드로 복사</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>복</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>모든 메모에서 텍스트 찾기</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>찾</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>모든 메모에서 다음 찾기</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>다</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>모든 메모 보기</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>전</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>프로그램 끝내기</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>끝</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>여기를 클릭하면 현재 날짜를 메모에 넣습니다.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>메모 파일을 저장하지 못했습니다!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>메모 파일 &quot;%1&quot;이(가) 링크나 다른 사용자의 파일로 바뀌어 메모를 그곳에 저장하지 않았습니다. 그 자리를 차지한 것을 치우면 다시 저장됩니다.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>다른 프로그램이 메모 파일을 바꿨습니다. 그 버전은 %1(으)로 보관했습니다.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>다른 프로그램이 메모 파일을 바꿨습니다. 그 버전들은 %1(으)로 보관했습니다.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> 그 프로그램은 아직 파일을 쓰는 중이었습니다: 보관한 내용이 불완전할 수 있습니다.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (읽기 전용)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>&quot;%1&quot; 파일을 불러오지 못했습니다!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>메모 %1/%2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>중요 메모</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>메모에서 &quot;%1&quot; 문자열을 찾지 못했습니다!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>현재 메모를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>모든 메모를 클립보드로 복사했습니다.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>찾을 텍스트를 입력하십시오:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>%1을(를) 끝내시겠습니까?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>너무 길어 여기서 편집할 수 없습니다: %2자 중 처음 %1자만 보입니다.</translation>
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
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>예(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>아니요(&amp;N)</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>@%1에서 대기할 수 없습니다 (이 메모 파일의 두 번째 사본을 막는 곳): %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly가 이 메모 파일로 이미 실행 중이지만 응답하지 않았습니다</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly가 이 메모 파일로 이미 실행 중입니다</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1. 그러나 사용자 %2의 프로세스가 그 이름을 쥐고 있어 표시를 요청하지 않았습니다</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1. 그러나 응답하지 않았습니다</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>%1 %2을(를) 만들 수 없습니다: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>메모 파일</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>그날 첫 저장</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>메모 삭제됨</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>메모 짧아짐</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>다른 프로그램이 바꿈</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>NUL이 있는 파일, 전체 보관</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>복원 전</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>보관됨</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>메모 1개</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>메모 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>잃은 메모 &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>읽을 수 없음: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>%1을(를) 읽을 수 없습니다: %2. 보관된 버전은 그래도 나열합니다.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>버전 폴더 %1이(가) 거부되었습니다: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>%1의 이전 버전이 보관되어 있지 않습니다 (%2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>%1의 버전 (%2에 보관, 오래된 순):
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>%1을(를) 읽을 수 없습니다: %2. 아무것도 복원하지 않았습니다 (사라진 메모 파일은 빈 파일로 다시 만들어 그곳으로 복원할 수 있습니다).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1은(는) %2의 보관된 버전이 아닙니다. &apos;vpagly --versions&apos;가 나열해 줍니다.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>%1을(를) 읽을 수 없습니다: %2. 아무것도 복원하지 않았습니다.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>%1의 내용을 버전으로 보관할 수 없습니다 (%2: %3). 아무것도 복원하지 않았습니다.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>%1에 쓸 수 없습니다: %2. 기존 내용은 %3(으)로도 보관되어 있습니다.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2)을(를) %3(으)로 복원했습니다. 기존 내용은 %4(으)로 보관되어 있습니다.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>NUL부터의 %1바이트는 어떤 불러오기도 읽지 않으므로 뺐습니다. 버전에는 아직 남아 있습니다.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>다른 프로그램이 메모 파일을 바꿨었습니다. 그 버전은 %1(으)로 보관되어 있습니다.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>표준 출력에 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>&apos;vpagly --help&apos;를 참고하십시오.</translation>
    </message>
</context>
</TS>
