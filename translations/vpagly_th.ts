<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>บันทึกทั้งหมด</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>คลิกเพื่อไปยังบันทึก</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, สำคัญ</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>บันทึก</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>อ่านการตั้งค่าใน %1 ไม่ได้</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>โค้ดเพจ %1 ไม่มีตัวแปลงบนระบบนี้</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; ไม่ใช่โค้ดเพจ: ระบุหนึ่งใน windows-1250 ถึง windows-1258, windows-874, windows-932, windows-936, windows-949 และ windows-950 (หรือหมายเลขของโค้ดเพจ)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>ไม่มีค่าหลัง &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>ใช้ --versions กับ --restore พร้อมกันไม่ได้</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore รับ VERSION เดียว</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions และ --restore รับ NOTEFILE เดียว</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore ต้องการ VERSION ที่ --versions แสดง ก่อน &apos;--&apos;</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page รับ NAME เดียว</translation>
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
        <translation>วิธีใช้: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]
        vpagly --versions [--from-menu] [--] [NOTEFILE]
        vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]

สมุดบันทึกเล็ก ๆ: แสดงบันทึกทีละรายการจาก NOTEFILE ค่าเริ่มต้นคือ %1
ในโฟลเดอร์ปัจจุบัน ไฟล์ต้องมีอยู่แล้ว ไฟล์ว่างมีบันทึกว่างหนึ่งรายการ
รุ่นก่อนหน้าของไฟล์จะถูกเก็บไว้เอง (การบันทึกครั้งแรกของวัน บันทึกที่ถูกลบ
หรือถูกตัดเกินครึ่ง รุ่นของโปรแกรมอื่นที่รับเข้ามา) ใน
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) เป็นเวลา
60 วัน VERSION ที่ให้แทน NOTEFILE จะเปิดแบบอ่านอย่างเดียว เพื่อคัดลอก

ตัวเลือก:
  --hidden       เริ่มในถาดระบบ (ย่อหน้าต่างเมื่อไม่มีถาด)
  --from-menu    แบบที่เมนูเริ่ม: ถ้าไม่มี NOTEFILE จะเปิดไฟล์บันทึกของผู้ใช้
                 $XDG_DATA_HOME/vpagly/notes.dat
                 (ค่าเริ่มต้น ~/.local/share/vpagly/notes.dat) ครั้งแรก
                 จะสร้างไฟล์ที่มีบันทึกว่างหนึ่งรายการ
  --versions     แสดงรุ่นที่เก็บไว้ของ NOTEFILE เก่าสุดก่อน: เวลา เหตุผล
                 จำนวนบันทึก คำแรก ๆ ของบันทึกที่รุ่นถัดไปทำหาย และพาธ VERSION
  --restore VERSION
                 ทำให้รุ่นนั้นเป็นไฟล์บันทึกอีกครั้ง เนื้อหาเดิมจะถูกเก็บเป็น
                 รุ่นก่อน สำเนาที่กำลังทำงานจะรับไป
  --code-page NAME
                 อ่านและเขียน NOTEFILE ด้วยโค้ดเพจ NAME: windows-1250 ถึง
                 windows-1258, windows-874, windows-932 (ญี่ปุ่น), windows-936
                 (จีนตัวย่อ), windows-949 (เกาหลี), windows-950 (จีนตัวเต็ม)
                 หรือเพียงหมายเลขของโค้ดเพจ หากไม่ระบุ บรรทัด CodePage= ใน
                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/)
                 จะเป็นตัวกำหนด มิฉะนั้นโลแคล (LC_ALL, LC_CTYPE, LANG)
                 จะกำหนดตามแบบที่ Windows เลือก: windows-1251 สำหรับภาษารัสเซีย
                 windows-1252 สำหรับภาษาอังกฤษและโลแคล C
  -h, --help     แสดงวิธีใช้นี้แล้วจบ
  -v, --version  แสดงรุ่นโปรแกรมแล้วจบ
  --             สิ้นสุดตัวเลือก: NOTEFILE อาจขึ้นต้นด้วย &apos;-&apos;

สถานะการออก: 0 เมื่อบันทึกถูกบันทึกตอนจบ หรือแสดงหรือกู้คืนรุ่นแล้ว
1 เมื่ออ่านไฟล์บันทึกไม่ได้ บันทึกไม่ได้ตอนจบ หรือเก็บหรือกู้คืนรุ่นไม่ได้
2 เมื่อบรรทัดคำสั่งผิด เช่น VERSION ที่ไม่ใช่ของ NOTEFILE หรือโค้ดเพจที่ระบุด้วย --code-page หรือ
CodePage= ซึ่งไม่ใช่หนึ่งในรายการข้างต้น
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>บันทึกก่อนหน้า</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>คลิกที่นี่เพื่อดูบันทึกล่าสุด</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>บันทึกถัดไป</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>สร้างบันทึกใหม่</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>+</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>ลบบันทึกปัจจุบัน</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ลบ</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>สลับความสำคัญของบันทึก</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>!</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>คัดลอกบันทึกทั้งหมดไปคลิปบอร์ด</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>คัด</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>ค้นหาข้อความในบันทึกทั้งหมด</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>หา</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>ค้นหาต่อในบันทึกทั้งหมด</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ต่อ</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>แสดงบันทึกทั้งหมด</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ดู</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>ออกจากโปรแกรม</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>คลิกที่นี่เพื่อแทรกวันที่ปัจจุบันลงในบันทึก</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>บันทึกไฟล์บันทึกไม่สำเร็จ!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>ไฟล์บันทึก &quot;%1&quot; ถูกแทนที่ด้วยลิงก์หรือไฟล์ของผู้ใช้อื่น จึงไม่ได้บันทึกลงไป เอาสิ่งที่มาแทนที่ออก แล้วจะบันทึกได้อีกครั้ง</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>โปรแกรมอื่นแก้ไขไฟล์บันทึก รุ่นของโปรแกรมนั้นถูกเก็บไว้เป็น %1</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>โปรแกรมอื่นแก้ไขไฟล์บันทึก รุ่นต่าง ๆ ของโปรแกรมนั้นถูกเก็บไว้เป็น %1</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> โปรแกรมนั้นยังเขียนไฟล์อยู่: สิ่งที่เก็บไว้อาจไม่ครบ</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (อ่านอย่างเดียว)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>โหลดไฟล์ &quot;%1&quot; ไม่สำเร็จ!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>บันทึก %1 จาก %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>บันทึกสำคัญ</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>ไม่พบข้อความ &quot;%1&quot; ในบันทึก!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>ต้องการลบบันทึกปัจจุบันหรือไม่?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>คัดลอกบันทึกทั้งหมดไปคลิปบอร์ดแล้ว</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>โปรดระบุข้อความที่จะค้นหา:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>ต้องการออกจาก %1 หรือไม่?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>ยาวเกินกว่าจะแก้ไขที่นี่: แสดงเพียง %1 ตัวอักษรแรกจาก %2 ตัวอักษร</translation>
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
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>ใช่(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>ไม่(&amp;N)</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>ฟังที่ @%1 ไม่ได้ ซึ่งใช้กันไม่ให้มีสำเนาที่สองเปิดไฟล์บันทึกนี้: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly กำลังทำงานกับไฟล์บันทึกนี้อยู่แล้ว แต่ไม่ตอบ</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly กำลังทำงานกับไฟล์บันทึกนี้อยู่แล้ว</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1 แต่โพรเซสของผู้ใช้ %2 ถือชื่อนั้นอยู่: ไม่ได้ขอให้แสดง</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 แต่ไม่ตอบ</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>สร้าง%1 %2 ไม่ได้: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>โฟลเดอร์</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>ไฟล์บันทึก</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>การบันทึกครั้งแรกของวัน</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>บันทึกถูกลบ</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>บันทึกถูกตัดสั้น</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>ถูกโปรแกรมอื่นแทนที่</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>ไฟล์ที่มี NUL เก็บไว้ทั้งไฟล์</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>ก่อนการกู้คืน</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>เก็บไว้</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 บันทึก</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n บันทึก</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>หาย &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>อ่านไม่ได้: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>อ่าน %1 ไม่ได้: %2 แต่ยังแสดงรุ่นที่เก็บไว้</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>โฟลเดอร์รุ่น %1 ถูกปฏิเสธ: %2</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>ไม่มีรุ่นก่อนหน้าของ %1 ที่เก็บไว้ (ใน %2)
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>รุ่นของ %1 ที่เก็บไว้ใน %2 เก่าสุดก่อน:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>อ่าน %1 ไม่ได้: %2 ไม่ได้กู้คืนอะไร (ไฟล์บันทึกที่หายไปสร้างใหม่เป็นไฟล์ว่างเพื่อกู้คืนลงไปได้)</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 ไม่ใช่รุ่นที่เก็บไว้ของ %2 ใช้ &apos;vpagly --versions&apos; เพื่อดูรายการ</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>อ่าน %1 ไม่ได้: %2 ไม่ได้กู้คืนอะไร</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>เก็บเนื้อหาของ %1 เป็นรุ่นไม่ได้ (%2: %3) ไม่ได้กู้คืนอะไร</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>เขียน %1 ไม่ได้: %2 เนื้อหาเดิมเก็บไว้เป็น %3 ด้วย</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>กู้คืน %1 (%2) ไปยัง %3 แล้ว เนื้อหาเดิมเก็บไว้เป็น %4
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>ข้าม %1 ไบต์ตั้งแต่ NUL ซึ่งไม่มีการโหลดใดรับ รุ่นนั้นยังเก็บไว้อยู่
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>โปรแกรมอื่นได้แก้ไขไฟล์บันทึก รุ่นของโปรแกรมนั้นเก็บไว้เป็น %1
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>เขียนไปยังเอาต์พุตมาตรฐานไม่ได้</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>ลอง &apos;vpagly --help&apos;</translation>
    </message>
</context>
</TS>
