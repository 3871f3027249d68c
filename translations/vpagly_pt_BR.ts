<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AllNotesDialog</name>
    <message>
        <source>All notes</source>
        <translation>Todas as notas</translation>
    </message>
    <message>
        <source>Click to go to note</source>
        <translation>Clique para ir à nota</translation>
    </message>
</context>
<context>
    <name>AllNotesModel</name>
    <message>
        <source>, priority</source>
        <translation>, prioritária</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>CodePageChoice</name>
    <message>
        <source>Cannot read the settings in %1.</source>
        <translation>Não foi possível ler as configurações em %1.</translation>
    </message>
    <message>
        <source>The code page %1 has no converter on this system.</source>
        <translation>A página de código %1 não tem conversor neste sistema.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no code page: name one of windows-1250 to windows-1258, windows-874, windows-932, windows-936, windows-949 and windows-950 (or its number).</source>
        <translation>&apos;%1&apos; não é uma página de código: indique uma de windows-1250 a windows-1258, windows-874, windows-932, windows-936, windows-949 e windows-950 (ou o seu número).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Falta um valor depois de &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--versions and --restore do not go together.</source>
        <translation>--versions e --restore não podem ser usados juntos.</translation>
    </message>
    <message>
        <source>--restore takes one VERSION.</source>
        <translation>--restore aceita uma só VERSÃO.</translation>
    </message>
    <message>
        <source>--versions and --restore take one NOTEFILE.</source>
        <translation>--versions e --restore aceitam um só ARQUIVO.</translation>
    </message>
    <message>
        <source>--restore needs the VERSION that --versions lists, before &apos;--&apos;.</source>
        <translation>--restore precisa da VERSÃO listada por --versions, antes de &apos;--&apos;.</translation>
    </message>
    <message>
        <source>--code-page takes one NAME.</source>
        <translation>--code-page aceita um só NOME.</translation>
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
        <translation>Uso: vpagly [--hidden] [--from-menu] [--] [ARQUIVO | VERSÃO]
     vpagly --versions [--from-menu] [--] [ARQUIVO]
     vpagly --restore VERSÃO [--from-menu] [--] [ARQUIVO]

Um pequeno bloco de notas: uma nota por vez do ARQUIVO, por padrão %1 na
pasta atual. O arquivo precisa existir; um arquivo vazio contém uma nota
vazia. Versões anteriores dele são guardadas sozinhas (o primeiro salvamento
do dia, uma nota excluída ou cortada em mais da metade, a versão de outro
programa aceita) em $XDG_STATE_HOME/vpagly/versions/
(~/.local/state/vpagly/versions/) por 60 dias. Uma VERSÃO dada no lugar do
ARQUIVO abre somente para leitura, para copiar dela.

Opções:
  --hidden       iniciar na bandeja (minimizado onde não há bandeja)
  --from-menu    como o menu o inicia: sem ARQUIVO, abrir o arquivo de notas
                 do usuário $XDG_DATA_HOME/vpagly/notes.dat
                 (~/.local/share/vpagly/notes.dat por padrão); na primeira
                 vez, ele é criado com uma nota vazia
  --versions     listar as versões guardadas do ARQUIVO, a mais antiga
                 primeiro: hora, motivo, notas, as primeiras palavras de uma
                 nota que a versão seguinte perdeu e o caminho da VERSÃO
  --restore VERSÃO
                 tornar essa versão o arquivo de notas de novo; o conteúdo
                 atual é guardado antes como versão. Uma cópia em execução
                 o recebe
  --code-page NOME
                 ler e gravar ARQUIVO na página de código NOME: windows-1250 a
                 windows-1258, windows-874, windows-932 (japonês), windows-936
                 (chinês simplificado), windows-949 (coreano), windows-950
                 (chinês tradicional), ou só o seu número. Sem ela, a linha
                 CodePage= de $XDG_CONFIG_HOME/vpagly/vpagly.conf
                 (~/.config/vpagly/) a indica; senão, o locale (LC_ALL,
                 LC_CTYPE, LANG), como o Windows a escolhe: windows-1251 para
                 russo, windows-1252 para inglês e para o locale C
  -h, --help     mostrar esta ajuda e sair
  -v, --version  mostrar a versão e sair
  --             fim das opções: um ARQUIVO pode começar com &apos;-&apos;

Status de saída: 0 quando as notas foram salvas no fim, ou as versões
listadas ou restauradas; 1 quando não foi possível ler o arquivo de notas,
salvar as notas no fim, ou guardar ou restaurar uma versão; 2 para um erro na
linha de comando, como uma VERSÃO que não é do ARQUIVO ou uma página de código,
dada por --code-page ou CodePage=, que não é nenhuma das acima.
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Previous note</source>
        <translation>Nota anterior</translation>
    </message>
    <message>
        <source>Click here to see the last note.</source>
        <translation>Clique aqui para ver a última nota.</translation>
    </message>
    <message>
        <source>Next note</source>
        <translation>Próxima nota</translation>
    </message>
    <message>
        <source>Create a new note</source>
        <translation>Criar uma nota</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Delete the current note</source>
        <translation>Excluir a nota atual</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>E</translation>
    </message>
    <message>
        <source>Toggle note priority</source>
        <translation>Alternar a prioridade da nota</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>Copy all notes to clipboard</source>
        <translation>Copiar todas as notas para a área de transferência</translation>
    </message>
    <message>
        <source>C</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>C</translation>
    </message>
    <message>
        <source>Find text in all notes</source>
        <translation>Localizar texto em todas as notas</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>L</translation>
    </message>
    <message>
        <source>Find next in all notes</source>
        <translation>Localizar a próxima em todas as notas</translation>
    </message>
    <message>
        <source>FN</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>LP</translation>
    </message>
    <message>
        <source>Show all notes</source>
        <translation>Mostrar todas as notas</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Sair do aplicativo</translation>
    </message>
    <message>
        <source>Q</source>
        <extracomment>A letter or two: the button is 20 pixels wide</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Click here to insert the current date into the note.</source>
        <translation>Clique aqui para inserir a data atual na nota.</translation>
    </message>
    <message>
        <source>Failed to save pagly file!</source>
        <translation>Falha ao salvar o arquivo de notas!</translation>
    </message>
    <message>
        <source>The note file &quot;%1&quot; was replaced by a link or by a file of another user, so the notes were not saved there. Remove what took its place and they are saved again.</source>
        <translation>O arquivo de notas &quot;%1&quot; foi substituído por um link ou por um arquivo de outro usuário, por isso as notas não foram salvas nele. Remova o que tomou o lugar dele e elas voltarão a ser salvas.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its version was kept as %1.</source>
        <translation>Outro programa alterou o arquivo de notas. A versão dele foi guardada como %1.</translation>
    </message>
    <message>
        <source>Another program changed the note file. Its versions were kept as %1.</source>
        <translation>Outro programa alterou o arquivo de notas. As versões dele foram guardadas como %1.</translation>
    </message>
    <message>
        <source> That program was still writing the file: what was kept may be incomplete.</source>
        <translation> Aquele programa ainda gravava o arquivo: o que foi guardado pode estar incompleto.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (somente leitura)</translation>
    </message>
    <message>
        <source>Failed to load the &quot;%1&quot; file!</source>
        <translation>Falha ao carregar o arquivo &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Note %1 of %2</source>
        <translation>Nota %1 de %2</translation>
    </message>
    <message>
        <source>Priority note</source>
        <translation>Nota prioritária</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>String &quot;%1&quot; was not found in notes!</source>
        <translation>O texto &quot;%1&quot; não foi encontrado nas notas!</translation>
    </message>
    <message>
        <source>Are you sure to delete the current note?</source>
        <translation>Tem certeza de que deseja excluir a nota atual?</translation>
    </message>
    <message>
        <source>All notes have been copied to clipboard.</source>
        <translation>Todas as notas foram copiadas para a área de transferência.</translation>
    </message>
    <message>
        <source>Please specify the text to find:</source>
        <translation>Informe o texto a localizar:</translation>
    </message>
    <message>
        <source>Are you sure to quit %1?</source>
        <translation>Tem certeza de que deseja sair do %1?</translation>
    </message>
</context>
<context>
    <name>NoteEdit</name>
    <message>
        <source>Too long to edit here: only the first %1 of its %2 characters are shown.</source>
        <translation>Longa demais para editar aqui: só os primeiros %1 dos seus %2 caracteres são mostrados.</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>cannot listen on @%1, which keeps a second copy off this note file: %2</source>
        <translation>não é possível escutar em @%1, que impede uma segunda cópia neste arquivo de notas: %2</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file but did not answer</source>
        <translation>O VPagly já está em execução neste arquivo de notas, mas não respondeu</translation>
    </message>
    <message>
        <source>VPagly is already running on this note file</source>
        <translation>O VPagly já está em execução neste arquivo de notas</translation>
    </message>
    <message>
        <source>%1, but a process of user %2 holds its name: not asked to show</source>
        <translation>%1, mas um processo do usuário %2 detém o nome dele: não foi pedido para aparecer</translation>
    </message>
    <message>
        <source>%1 but did not answer</source>
        <translation>%1, mas não respondeu</translation>
    </message>
</context>
<context>
    <name>UserNoteFile</name>
    <message>
        <source>Cannot create the %1 %2: %3</source>
        <translation>Não é possível criar %1 %2: %3</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>a pasta</translation>
    </message>
    <message>
        <source>note file</source>
        <translation>o arquivo de notas</translation>
    </message>
</context>
<context>
    <name>VersionCommands</name>
    <message>
        <source>first save of the day</source>
        <translation>primeiro salvamento do dia</translation>
    </message>
    <message>
        <source>note deleted</source>
        <translation>nota excluída</translation>
    </message>
    <message>
        <source>note shortened</source>
        <translation>nota encurtada</translation>
    </message>
    <message>
        <source>replaced by another program</source>
        <translation>substituído por outro programa</translation>
    </message>
    <message>
        <source>file with a NUL, kept whole</source>
        <translation>arquivo com NUL, guardado inteiro</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>antes de uma restauração</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>guardada</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 nota</translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n nota</numerusform>
            <numerusform>%n notas</numerusform>
        </translation>
    </message>
    <message>
        <source>lost &quot;%1&quot;  </source>
        <translation>perdeu &quot;%1&quot;  </translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>não pode ser lida: </translation>
    </message>
    <message>
        <source>cannot read %1: %2; the versions kept of it are listed all the same.</source>
        <translation>não é possível ler %1: %2; as versões guardadas dele são listadas mesmo assim.</translation>
    </message>
    <message>
        <source>the versions folder %1 was refused: %2.</source>
        <translation>a pasta de versões %1 foi recusada: %2.</translation>
    </message>
    <message>
        <source>No earlier versions of %1 are kept (in %2).
</source>
        <translation>Nenhuma versão anterior de %1 está guardada (em %2).
</translation>
    </message>
    <message>
        <source>Versions of %1, kept in %2, the oldest first:
</source>
        <translation>Versões de %1, guardadas em %2, a mais antiga primeiro:
</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored (a note file that is gone can be made again, empty, to restore into).</source>
        <translation>não é possível ler %1: %2. Nada foi restaurado (um arquivo de notas que sumiu pode ser criado de novo, vazio, para restaurar nele).</translation>
    </message>
    <message>
        <source>%1 is not a kept version of %2; &apos;vpagly --versions&apos; lists them.</source>
        <translation>%1 não é uma versão guardada de %2; &apos;vpagly --versions&apos; as lista.</translation>
    </message>
    <message>
        <source>cannot read %1: %2. Nothing was restored.</source>
        <translation>não é possível ler %1: %2. Nada foi restaurado.</translation>
    </message>
    <message>
        <source>cannot keep what %1 holds as a version (%2: %3). Nothing was restored.</source>
        <translation>não é possível guardar o conteúdo de %1 como versão (%2: %3). Nada foi restaurado.</translation>
    </message>
    <message>
        <source>cannot write %1: %2. What it held is also kept as %3.</source>
        <translation>não é possível gravar %1: %2. O conteúdo anterior também está guardado como %3.</translation>
    </message>
    <message>
        <source>Restored %1 (%2) to %3; what it held before is kept as %4.
</source>
        <translation>%1 (%2) restaurada em %3; o conteúdo anterior está guardado como %4.
</translation>
    </message>
    <message>
        <source>The %1 bytes from its NUL on, which no load takes in, were left out; the version still holds them.
</source>
        <translation>Os %1 bytes a partir do NUL, que nenhuma leitura carrega, foram deixados de fora; a versão ainda os contém.
</translation>
    </message>
    <message>
        <source>Another program had changed the note file; its version is kept as %1.
</source>
        <translation>Outro programa tinha alterado o arquivo de notas; a versão dele está guardada como %1.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>cannot write to standard output</source>
        <translation>não é possível gravar na saída padrão</translation>
    </message>
    <message>
        <source>Try &apos;vpagly --help&apos;.</source>
        <translation>Tente &apos;vpagly --help&apos;.</translation>
    </message>
</context>
</TS>
