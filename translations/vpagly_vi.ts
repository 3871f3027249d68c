<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Tất cả ghi chú</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Nhấn để chuyển đến ghi chú</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, ưu tiên</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Ghi chú</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Không đọc được thiết lập trong %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>Bảng mã %1 không có bộ chuyển đổi trên hệ thống này.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; không phải bảng mã: hãy nêu một trong windows-1250 đến windows-1258, windows-874, windows-932, windows-936, windows-949 và windows-950 (hoặc số của nó).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Thiếu giá trị sau &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions và --restore không dùng chung được.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore nhận một PHIÊN_BẢN.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions và --restore nhận một TỆP.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore cần PHIÊN_BẢN do --versions liệt kê, trước &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page nhận một TÊN.</translation>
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
        <translation>Cách dùng: vpagly [--hidden] [--from-menu] [--] [TỆP | PHIÊN_BẢN]
           vpagly --versions [--from-menu] [--] [TỆP]
           vpagly --restore PHIÊN_BẢN [--from-menu] [--] [TỆP]

Một sổ ghi chú nhỏ: mỗi lần một ghi chú từ TỆP, mặc định là %1 trong thư mục
hiện tại. Tệp phải tồn tại; tệp rỗng chứa một ghi chú rỗng. Các phiên bản
trước của tệp được tự lưu giữ (lần lưu đầu tiên trong ngày, một ghi chú bị
xóa hoặc bị cắt hơn một nửa, phiên bản của chương trình khác được nhận vào)
trong $XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/)
trong 60 ngày. PHIÊN_BẢN đưa vào thay cho TỆP được mở chỉ đọc, để sao chép.

Tùy chọn:
  --hidden       khởi động trong khay hệ thống (thu nhỏ nếu không có khay)
  --from-menu    như mục trình đơn khởi động: không có TỆP thì mở tệp ghi
                 chú của người dùng $XDG_DATA_HOME/vpagly/notes.dat
                 (mặc định ~/.local/share/vpagly/notes.dat); lần đầu tiên
                 tệp được tạo với một ghi chú rỗng
  --versions     liệt kê các phiên bản đã lưu giữ của TỆP, cũ nhất trước:
                 thời điểm, lý do, số ghi chú, những từ đầu của ghi chú mà
                 phiên bản sau làm mất, và đường dẫn PHIÊN_BẢN
  --restore PHIÊN_BẢN
                 đặt phiên bản đó làm tệp ghi chú trở lại; nội dung cũ được
                 lưu giữ trước thành một phiên bản. Bản đang chạy sẽ nhận nó
  --code-page TÊN
                 đọc và ghi TỆP theo bảng mã TÊN: windows-1250 đến
                 windows-1258, windows-874, windows-932 (tiếng Nhật),
                 windows-936 (tiếng Trung giản thể), windows-949 (tiếng Hàn),
                 windows-950 (tiếng Trung phồn thể), hoặc chỉ số của nó. Không
                 có tùy chọn này thì dòng CodePage= của
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/) chỉ
                 định, nếu không thì locale (LC_ALL, LC_CTYPE, LANG) chỉ định
                 theo cách Windows chọn: windows-1251 cho tiếng Nga,
                 windows-1252 cho tiếng Anh và locale C
  -h, --help     hiện trợ giúp này rồi thoát
  -v, --version  hiện phiên bản rồi thoát
  --             hết tùy chọn: TỆP có thể bắt đầu bằng &apos;-&apos;

Mã thoát: 0 khi ghi chú đã được lưu lúc kết thúc, hoặc các phiên bản đã được
liệt kê hay khôi phục; 1 khi không đọc được tệp ghi chú, không lưu được ghi
chú lúc kết thúc, hoặc không lưu giữ hay khôi phục được phiên bản; 2 khi có
lỗi trên dòng lệnh, chẳng hạn PHIÊN_BẢN không thuộc TỆP hoặc bảng mã, nêu bằng
--code-page hay CodePage=, không thuộc các bảng mã trên.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Ghi chú trước</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Nhấn vào đây để xem ghi chú cuối.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Ghi chú sau</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Tạo ghi chú mới</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>M</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Xóa ghi chú hiện tại</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>X</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Bật/tắt ưu tiên ghi chú</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ư</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Sao chép mọi ghi chú vào bảng tạm</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Tìm văn bản trong mọi ghi chú</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Tìm tiếp trong mọi ghi chú</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>TT</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Hiện tất cả ghi chú</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>DS</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Thoát ứng dụng</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Th</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Nhấn vào đây để chèn ngày hiện tại vào ghi chú.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Không lưu được tệp ghi chú!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>Tệp ghi chú &quot;%1&quot; đã bị thay bằng một liên kết hoặc tệp của người dùng khác, nên ghi chú không được lưu vào đó. Hãy gỡ thứ đã chiếm chỗ nó và ghi chú sẽ lại được lưu.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Một chương trình khác đã sửa tệp ghi chú. Phiên bản của nó được lưu giữ là %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Một chương trình khác đã sửa tệp ghi chú. Các phiên bản của nó được lưu giữ là %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Chương trình đó vẫn đang ghi tệp: phần được lưu giữ có thể chưa đủ.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (chỉ đọc)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Không tải được tệp &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Ghi chú %1 trên %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Ghi chú ưu tiên</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Ghi chú</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>Không tìm thấy chuỗi &quot;%1&quot; trong các ghi chú!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Bạn có chắc muốn xóa ghi chú hiện tại?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Đã sao chép mọi ghi chú vào bảng tạm.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Hãy nhập văn bản cần tìm:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Bạn có chắc muốn thoát %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Quá dài để sửa ở đây: chỉ hiện %1 ký tự đầu trong %2 ký tự.</translation>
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
        <translation>Hủy</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Có</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Không</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>không thể lắng nghe trên @%1, nơi ngăn bản thứ hai mở tệp ghi chú này: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly đang chạy với tệp ghi chú này nhưng không trả lời</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly đang chạy với tệp ghi chú này</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, nhưng một tiến trình của người dùng %2 giữ tên của nó: không yêu cầu hiện</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 nhưng không trả lời</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Không thể tạo %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>thư mục</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>tệp ghi chú</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>lần lưu đầu trong ngày</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>ghi chú bị xóa</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>ghi chú bị cắt ngắn</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>bị chương trình khác thay</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>tệp có NUL, giữ nguyên cả tệp</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>trước khi khôi phục</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>được giữ</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 ghi chú</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n ghi chú</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>mất &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>không đọc được: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>không đọc được %1: %2; các phiên bản đã giữ vẫn được liệt kê.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>thư mục phiên bản %1 bị từ chối: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Không có phiên bản trước nào của %1 được giữ (trong %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Các phiên bản của %1, giữ trong %2, cũ nhất trước:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>không đọc được %1: %2. Không khôi phục gì (tệp ghi chú đã mất có thể được tạo lại, rỗng, để khôi phục vào).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 không phải phiên bản đã giữ của %2; &apos;vpagly --versions&apos; liệt kê chúng.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>không đọc được %1: %2. Không khôi phục gì.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>không thể giữ nội dung của %1 thành phiên bản (%2: %3). Không khôi phục gì.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>không ghi được %1: %2. Nội dung cũ cũng được giữ là %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>Đã khôi phục %1 (%2) vào %3; nội dung cũ được giữ là %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>%1 byte từ NUL trở đi, mà không lần tải nào nhận, đã bị bỏ qua; phiên bản vẫn chứa chúng.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Một chương trình khác đã sửa tệp ghi chú; phiên bản của nó được giữ là %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>không ghi được ra đầu ra chuẩn</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Hãy thử &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
