<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Tüm notlar</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Nota gitmek için tıklayın</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, öncelikli</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Not</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>%1 içindeki ayarlar okunamıyor.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>%1 kod sayfası için bu sistemde dönüştürücü yok.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; bir kod sayfası değil: windows-1250 ile windows-1258 arası, windows-874, windows-932, windows-936, windows-949 ve windows-950&apos;den birini (ya da numarasını) verin.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; sonrasında değer eksik.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions ve --restore birlikte kullanılamaz.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore tek bir SÜRÜM alır.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions ve --restore tek bir NOTDOSYASI alır.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore, --versions&apos;ın listelediği SÜRÜMÜ &apos;--&apos; öncesinde ister.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page tek bir AD alır.</translation>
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
        <translation>Kullanım: vpagly [--hidden] [--from-menu] [--] [NOTDOSYASI | SÜRÜM]
          vpagly --versions [--from-menu] [--] [NOTDOSYASI]
          vpagly --restore SÜRÜM [--from-menu] [--] [NOTDOSYASI]

Küçük bir not defteri: NOTDOSYASI&apos;ndan her seferinde bir not; varsayılan,
geçerli klasördeki %1. Dosya var olmalıdır; boş bir dosya boş bir not
içerir. Önceki sürümleri kendiliğinden saklanır (günün ilk kaydı, silinen ya
da yarısından fazlası kesilen bir not, başka bir programın alınan sürümü)
$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/) içinde,
60 gün. NOTDOSYASI yerine verilen SÜRÜM, kopyalamak için salt okunur açılır.

Seçenekler:
  --hidden       sistem tepsisinde başlat (tepsi yoksa simge durumunda)
  --from-menu    menü girdisinin başlattığı gibi: NOTDOSYASI yoksa
                 kullanıcının not dosyasını aç: $XDG_DATA_HOME/vpagly/notes.dat
                 (varsayılan ~/.local/share/vpagly/notes.dat); ilk seferde
                 tek boş notla oluşturulur
  --versions     NOTDOSYASI&apos;nın saklanan sürümlerini eskiden yeniye listele:
                 zaman, neden saklandığı, notları, sonraki sürümün kaybettiği
                 notun ilk sözcükleri ve SÜRÜM yolu
  --restore SÜRÜM
                 o sürümü yeniden not dosyası yap; dosyanın içeriği önce
                 sürüm olarak saklanır. Çalışan bir kopya onu alır
  --code-page AD
                 NOTDOSYASI&apos;nı AD kod sayfasında oku ve yaz: windows-1250 ile
                 windows-1258 arası, windows-874, windows-932 (Japonca),
                 windows-936 (basitleştirilmiş Çince), windows-949 (Korece),
                 windows-950 (geleneksel Çince) ya da yalnızca numarası. Bu
                 seçenek yoksa onu $XDG_CONFIG_HOME/vpagly/vpagly.conf
                 (~/.config/vpagly/) dosyasındaki CodePage= satırı, o da yoksa
                 yerel ayar (LC_ALL, LC_CTYPE, LANG) Windows&apos;un seçtiği gibi
                 belirler: Rusça için windows-1251, İngilizce ve C yerel ayarı
                 için windows-1252
  -h, --help     bu yardımı göster ve çık
  -v, --version  sürümü göster ve çık
  --             seçeneklerin sonu: NOTDOSYASI &apos;-&apos; ile başlayabilir

Çıkış durumu: notlar sonda kaydedildiyse ya da sürümler listelendi veya geri
yüklendiyse 0; not dosyası okunamadıysa, notlar sonda kaydedilemediyse ya da
bir sürüm saklanamadı veya geri yüklenemediyse 1; komut satırında bir hata
için, örneğin NOTDOSYASI&apos;na ait olmayan bir SÜRÜM ya da --code-page veya
CodePage= ile verilen, yukarıdakilerden biri olmayan bir kod sayfası için 2.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Önceki not</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Son notu görmek için buraya tıklayın.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Sonraki not</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Yeni not oluştur</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Geçerli notu sil</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Not önceliğini değiştir</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ö</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Tüm notları panoya kopyala</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Tüm notlarda metin bul</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Tüm notlarda sonrakini bul</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>BS</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Tüm notları göster</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Uygulamadan çık</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>Ç</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Geçerli tarihi nota eklemek için buraya tıklayın.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Not dosyası kaydedilemedi!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>&quot;%1&quot; not dosyası bir bağlantıyla ya da başka bir kullanıcının dosyasıyla değiştirildi, bu yüzden notlar oraya kaydedilmedi. Yerini alanı kaldırın, notlar yeniden kaydedilir.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Başka bir program not dosyasını değiştirdi. Onun sürümü %1 olarak saklandı.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Başka bir program not dosyasını değiştirdi. Onun sürümleri %1 olarak saklandı.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> O program dosyayı hâlâ yazıyordu: saklanan eksik olabilir.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (salt okunur)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>&quot;%1&quot; dosyası yüklenemedi!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Not %1 / %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Öncelikli not</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>&quot;%1&quot; metni notlarda bulunamadı!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Geçerli not silinsin mi?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Tüm notlar panoya kopyalandı.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Lütfen aranacak metni girin:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>%1 kapatılsın mı?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Burada düzenlemek için çok uzun: %2 karakterinden yalnızca ilk %1 tanesi gösteriliyor.</translation>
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
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Evet</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Hayır</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>bu not dosyasında ikinci bir kopyayı engelleyen @%1 dinlenemiyor: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>VPagly bu not dosyasıyla zaten çalışıyor ama yanıt vermedi</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>VPagly bu not dosyasıyla zaten çalışıyor</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, ancak adını %2 kullanıcısının bir süreci tutuyor: gösterilmesi istenmedi</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1 ama yanıt vermedi</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>%1 %2 oluşturulamıyor: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>klasörü</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>not dosyası</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>günün ilk kaydı</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>not silindi</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>not kısaltıldı</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>başka bir program değiştirdi</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>NUL içeren dosya, tamamı saklandı</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>geri yüklemeden önce</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>saklandı</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 not</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n not</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>kaybedilen &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>okunamıyor: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>%1 okunamıyor: %2; saklanan sürümleri yine de listelendi.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>%1 sürüm klasörü reddedildi: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>%1 dosyasının saklanan önceki sürümü yok (%2 içinde).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>%1 sürümleri, %2 içinde saklanan, eskiden yeniye:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>%1 okunamıyor: %2. Hiçbir şey geri yüklenmedi (kaybolan bir not dosyası, içine geri yüklemek için boş olarak yeniden oluşturulabilir).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1, %2 dosyasının saklanan bir sürümü değil; &apos;vpagly --versions&apos; onları listeler.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>%1 okunamıyor: %2. Hiçbir şey geri yüklenmedi.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>%1 içeriği sürüm olarak saklanamıyor (%2: %3). Hiçbir şey geri yüklenmedi.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>%1 yazılamıyor: %2. Önceki içeriği %3 olarak da saklandı.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2), %3 dosyasına geri yüklendi; önceki içeriği %4 olarak saklandı.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>NUL&apos;dan itibaren hiçbir yüklemenin almadığı %1 bayt dışarıda bırakıldı; sürüm onları hâlâ içeriyor.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Başka bir program not dosyasını değiştirmişti; onun sürümü %1 olarak saklandı.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>standart çıktıya yazılamıyor</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>&apos;vpagly --help&apos; komutunu deneyin.</translation>
    </message>
</context>
</TS>
