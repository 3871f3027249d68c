/*
 * Turns the program's arguments into one CommandLine value that says what to do and with which
 * file. splitArguments() first sets Qt's own options apart, because QCommandLineParser would
 * reject them as unknown; the parser then sees the rest. parseCommandLine() checks the result from
 * the most general mistake to the most particular and fills in the file, code page and Qt
 * arguments only once no check has failed. It prints nothing and does not end the process: the
 * caller acts on the action it gets back. The help and version texts are built here as well.
 */
#include "CommandLine.h"

#include "AppName.h"
#include "CodePageChoice.h"
#include "FileName.h"

#include <QByteArrayView>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// These same objects are registered with the parser and later used to query it, so an option's
// name is spelled in one place.
const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and end."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the version and end."));
const QCommandLineOption HiddenOption(QStringLiteral("hidden"),
                                      QStringLiteral("Start in the tray, as at login."));
// The menu entry's Exec line carries it: a start from the menu has no current folder worth
// anything, so with no file named it opens the user's own note file.
const QCommandLineOption FromMenuOption(QStringLiteral("from-menu"),
                                        QStringLiteral("Started from the desktop's menu."));
const QCommandLineOption VersionsOption(QStringLiteral("versions"),
                                        QStringLiteral("List the kept versions of the note file."));
// The third argument, the value's name in help texts, is what makes the parser expect a value
// after the option; the options without one are plain switches.
const QCommandLineOption RestoreOption(QStringLiteral("restore"),
                                       QStringLiteral("Make a kept version the note file again."),
                                       QStringLiteral("VERSION"));
const QCommandLineOption CodePageOption(QStringLiteral("code-page"),
                                        QStringLiteral("The note file's code page."),
                                        QStringLiteral("NAME"));

// One row of the table below. The name is compared whole and with case, after the dashes and any
// "=value" are cut off.
struct QtOption
{
    QByteArrayView name; // without the dash
    bool takesValue; // the next argument, or after '=' where allowedWithEquals
    bool allowedWithEquals = false;
};

// The options that Qt 6 takes out of argv on Linux (QCoreApplication, QGuiApplication,
// QApplication and the X11 plugin), each also with two dashes as Qt allows. They stay Qt's
// only before "--": after it, "-reverse" is a file like any other.
constexpr QtOption QtOptions[] = {
        {"platform", true},
        {"platformpluginpath", true},
        {"platformtheme", true},
        {"plugin", true},
        {"qwindowgeometry", true},
        {"qwindowtitle", true},
        {"qwindowicon", true},
        {"geometry", true}, // the X11 names of the three above
        {"title", true},
        {"icon", true},
        {"display", true},
        {"name", true},
        {"visual", true},
        {"session", true}, // the session manager restarts a program with it
        {"style", true, true},
        {"stylesheet", true, true},
        {"qmljsdebugger", true, true},
        {"reverse", false},
        {"testability", false},
        {"nograb", false},
        {"dograb", false},
        {"widgetcount", false},
};

// The Qt option that `argument` is, if any; `valueAttached` tells "-style=fusion".
const QtOption *qtOptionFor(QByteArrayView argument, bool &valueAttached)
{
    // valueAttached is left untouched on this return and may be true on the later one, so it means
    // something only when an option is returned.
    if (!argument.startsWith('-'))
        return nullptr;
    // For "--style=fusion" this leaves "style=fusion", the '=' is found at 5 and the name is
    // "style". A lone "-" leaves an empty name, which matches no row.
    argument = argument.sliced(argument.startsWith("--") ? 2 : 1);
    const qsizetype equals = argument.indexOf('=');
    valueAttached = equals >= 0;
    const QByteArrayView name = valueAttached ? argument.first(equals) : argument;
    const auto found = std::find_if(std::begin(QtOptions), std::end(QtOptions),
                                    [name](const QtOption &option) { return option.name == name; });
    // "-platform=xcb" is turned down here because that row does not allow '='. It then goes to the
    // program's own parser, which does not know it either and reports it.
    if (found == std::end(QtOptions) || (valueAttached && !found->allowedWithEquals))
        return nullptr;
    return found;
}

// The arguments split into Qt's options and the program's own (with the program's name, and
// all from "--" on).
struct SplitArguments
{
    // Kept as the system's bytes, undecoded, while the program's own arguments are decoded to
    // QString.
    QByteArrayList qt;
    QStringList own;
    QString error; // a Qt option that wants a value came last
};

// Goes through the arguments once, keeping the order within both lists. A missing value is only
// noted in error, so that parseCommandLine() can still let --help or --version win over it.
SplitArguments splitArguments(const QByteArrayList &arguments)
{
    SplitArguments split;
    // The program's name, which a start through execve() may leave out.
    split.own << (arguments.isEmpty() ? QString::fromLatin1(AppName).toLower()
                                      : fileNameFromNative(arguments.front()));
    const qsizetype count = arguments.size();
    // Starts after the program's name; with no arguments at all the loop does not run, and own
    // still holds the one name that the parser skips.
    for (qsizetype i = 1; i < count; ++i) {
        const QByteArray &argument = arguments.at(i);
        bool valueAttached = false;
        const QtOption *option = qtOptionFor(argument, valueAttached);
        if (argument == "--") {
            // The "--" itself is passed on, so that the parser stops looking for options there
            // too. The loop runs i to the end, which ends the outer loop as well. With "-reverse
            // -- -reverse" the first goes to Qt and the second stays a file name.
            for (; i < count; ++i)
                split.own << fileNameFromNative(arguments.at(i));
        } else if (!option) {
            split.own << fileNameFromNative(argument);
        } else if (!option->takesValue || valueAttached) {
            // Complete in one argument: a switch such as "-reverse", or a value attached as in
            // "-style=fusion".
            split.qt << argument;
        } else if (i + 1 < count) {
            // Whatever follows is the value, even when it starts with '-': so Qt reads it too.
            split.qt << argument << arguments.at(++i);
        } else {
            // Reached only by the last argument, for example a closing "-platform". The option is
            // not handed to Qt without its value.
            split.error = QCoreApplication::translate("CommandLine", "Missing value after '%1'.")
                                  .arg(fileNameFromNative(argument));
        }
    }
    return split;
}

// What --restore takes: a name, and not the "--" that would come before a NOTEFILE.
bool isVersionName(const QString &name)
{
    // In "--restore -- notes.dat" the parser takes "--" as the option's value and notes.dat as the
    // file, so the value has to be tested here.
    return !name.isEmpty() && name != QLatin1String("--");
}

// Sets nothing but the action and its text: a refused line keeps the defaults in its other fields.
void refuse(CommandLine &line, const QString &why)
{
    line.action = CommandLine::Action::Refuse;
    line.error = why;
}

// Only the first name counts; more are ignored, as they always were.
void setNoteFile(CommandLine &line, const QStringList &names, bool fromMenu)
{
    // With --from-menu, an empty or absent name selects the user's note file and leaves
    // noteFileName empty; "a.dat" is opened as named. Without --from-menu, an empty name means
    // DefaultNoteFile, just as none does.
    const QString name = names.isEmpty() ? QString() : names.front();
    // The menu passes its %f as an empty argument, or none, when no file was chosen.
    line.userNoteFile = name.isEmpty() && fromMenu;
    if (!line.userNoteFile)
        line.noteFileName = name.isEmpty() ? QString::fromLatin1(DefaultNoteFile) : name;
}

} // namespace

// The order of the branches matters: help and version come before the errors, and the last branch
// may rely on all that the earlier ones ruled out. A new check belongs before that last branch.
CommandLine parseCommandLine(const QByteArrayList &arguments)
{
    SplitArguments split = splitArguments(arguments);
    QCommandLineParser parser;
    // "-hidden" is one option, never "-h -i -d ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({HelpOption, VersionOption, HiddenOption, FromMenuOption, VersionsOption,
                       RestoreOption, CodePageOption});
    CommandLine line;
    // parse() returns false on a mistake, where process() would print the message and exit. It
    // goes on past an unknown option, so "--bogus --help" still shows the help.
    const bool parsed = parser.parse(split.own);
    if (parser.isSet(HelpOption)) {
        line.action = CommandLine::Action::ShowHelp;
    } else if (parser.isSet(VersionOption)) {
        line.action = CommandLine::Action::ShowVersion;
    } else if (!parsed || !split.error.isEmpty()) {
        // When both steps found a mistake, the parser's message is the one shown.
        refuse(line, parsed ? split.error : parser.errorText());
    } else if (parser.isSet(VersionsOption) && parser.isSet(RestoreOption)) {
        refuse(line, QCoreApplication::translate("CommandLine",
                                                 "--versions and --restore do not go together."));
    } else if (parser.isSet(RestoreOption) && parser.values(RestoreOption).size() > 1) {
        // value() returns the last of several values, so without this check an earlier VERSION
        // would be dropped without a word.
        refuse(line, QCoreApplication::translate("CommandLine", "--restore takes one VERSION."));
    } else if ((parser.isSet(VersionsOption) || parser.isSet(RestoreOption))
               && parser.positionalArguments().size() > 1) {
        // Stricter than a normal run, where setNoteFile() ignores further names. "--restore V a b"
        // ends here, while in "--restore V a" the file is a.
        refuse(line, QCoreApplication::translate("CommandLine",
                                                 "--versions and --restore take one NOTEFILE."));
    } else if (parser.isSet(RestoreOption) && !isVersionName(parser.value(RestoreOption))) {
        // "--restore=" gives an empty value and ends here too. Only the form is checked: whether
        // such a version exists is not asked.
        refuse(line, QCoreApplication::translate(
                             "CommandLine",
                             "--restore needs the VERSION that --versions lists, before '--'."));
    } else if (parser.values(CodePageOption).size() > 1) {
        refuse(line, QCoreApplication::translate("CommandLine", "--code-page takes one NAME."));
    } else if (parser.isSet(CodePageOption) && !CodePage::named(parser.value(CodePageOption))) {
        // The code page found is thrown away and only its name is kept below, so a name that
        // reaches codePageName is one that CodePage::named() knows.
        refuse(line, unknownCodePageText(parser.value(CodePageOption)));
    } else {
        // With neither option the action keeps its default, Run.
        if (parser.isSet(VersionsOption)) {
            line.action = CommandLine::Action::ListVersions;
        } else if (parser.isSet(RestoreOption)) {
            line.action = CommandLine::Action::RestoreVersion;
            line.versionFileName = parser.value(RestoreOption);
        }
        // Done for all three actions, since listing and restoring also need to know the note file.
        setNoteFile(line, parser.positionalArguments(), parser.isSet(FromMenuOption));
        line.hidden = parser.isSet(HiddenOption);
        // value() is empty for an option that was not given, which chooseCodePage() takes as no
        // name.
        line.codePageName = parser.value(CodePageOption);
        // The last use of split, so its list can be moved out.
        line.qtArguments = std::move(split.qt);
    }
    return line;
}

QString usageText()
{
    // %1 is the single placeholder, for the default file name. The code pages listed here repeat
    // those in unknownCodePageText(), and the settings path repeats the one userSettingsFile()
    // builds: change them together.
    return QCoreApplication::translate(
                   "CommandLine",
                   "Usage: vpagly [--hidden] [--from-menu] [--] [NOTEFILE | VERSION]\n"
                   "       vpagly --versions [--from-menu] [--] [NOTEFILE]\n"
                   "       vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]\n"
                   "\n"
                   "A small note keeper: one note at a time from NOTEFILE, by default %1 in the\n"
                   "current folder. The file must exist; an empty file holds one empty note.\n"
                   "Earlier versions of it are kept by themselves (the day's first save, a note\n"
                   "deleted or cut by more than half, another program's version taken in) in\n"
                   "$XDG_STATE_HOME/vpagly/versions/ (~/.local/state/vpagly/versions/), for 60\n"
                   "days. A VERSION given instead of NOTEFILE opens read-only, to copy from.\n"
                   "\n"
                   "Options:\n"
                   "  --hidden       start in the tray (minimised where there is no tray)\n"
                   "  --from-menu    as the desktop's menu entry starts it: with no NOTEFILE,\n"
                   "                 open the user's note file $XDG_DATA_HOME/vpagly/notes.dat\n"
                   "                 (~/.local/share/vpagly/notes.dat by default); the first\n"
                   "                 time, it is made holding one empty note\n"
                   "  --versions     list the kept versions of NOTEFILE, the oldest first, each\n"
                   "                 with its time, why it was kept, its notes, the first words\n"
                   "                 of a note that the next version lost, and its VERSION path\n"
                   "  --restore VERSION\n"
                   "                 make that version the note file again; what the note file\n"
                   "                 held is kept as a version first. A running copy takes it in\n"
                   "  --code-page NAME\n"
                   "                 read and write NOTEFILE in the code page NAME: windows-1250\n"
                   "                 to windows-1258, windows-874, windows-932 (Japanese),\n"
                   "                 windows-936 (simplified Chinese), windows-949 (Korean),\n"
                   "                 windows-950 (traditional Chinese), or its number alone.\n"
                   "                 Without it, the CodePage= line of\n"
                   "                 $XDG_CONFIG_HOME/vpagly/vpagly.conf (~/.config/vpagly/)\n"
                   "                 names it, else the locale (LC_ALL, LC_CTYPE, LANG) does, as\n"
                   "                 Windows picks it: windows-1251 for Russian, windows-1252\n"
                   "                 for English and for the C locale\n"
                   "  -h, --help     show this help and end\n"
                   "  -v, --version  show the version and end\n"
                   "  --             end of the options: a NOTEFILE may start with '-'\n"
                   "\n"
                   "Exit status: 0 when the notes were saved at the end, or the versions listed\n"
                   "or restored; 1 when the note file could not be read, the notes could not be\n"
                   "saved at the end, or a version could not be kept or restored; 2 for a\n"
                   "mistake on the command line, such as a VERSION that is not one of NOTEFILE,\n"
                   "or a code page, named by --code-page or CodePage=, that is none of the "
                   "above.\n")
            .arg(QString::fromLatin1(DefaultNoteFile));
}

QString versionText()
{
    // VPAGLY_VERSION has to be a macro that expands to a string literal, since QStringLiteral
    // builds its data at compile time and takes no variable.
    return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(AppName),
                                         QStringLiteral(VPAGLY_VERSION));
}
