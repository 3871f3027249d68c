#include "CommandLine.h"

#include "NoteList.h"

#include <QCommandLineParser>

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and end."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the version and end."));
const QCommandLineOption HiddenOption(QStringLiteral("hidden"),
                                      QStringLiteral("Start in the tray, as at login."));

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform" is one option, never "-p -l -a ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({HelpOption, VersionOption, HiddenOption});
    CommandLine line;
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(HelpOption)) {
        line.action = CommandLine::Action::ShowHelp;
    } else if (parser.isSet(VersionOption)) {
        line.action = CommandLine::Action::ShowVersion;
    } else if (!parsed) {
        line.action = CommandLine::Action::Refuse;
        line.error = parser.errorText();
    } else {
        // Only the first name counts; more are ignored, as they always were.
        const QStringList names = parser.positionalArguments();
        line.noteFileName = noteFileNameFor(names.isEmpty() ? QString() : names.front());
        line.hidden = parser.isSet(HiddenOption);
    }
    return line;
}

QString usageText()
{
    return QStringLiteral(
                   "Usage: vpagly [--hidden] [--] [NOTEFILE]\n"
                   "\n"
                   "A small note keeper: one note at a time from NOTEFILE, by default %1 in the\n"
                   "current folder. The file must exist; an empty file holds one empty note.\n"
                   "\n"
                   "Options:\n"
                   "  --hidden       start in the tray (minimised where there is no tray)\n"
                   "  -h, --help     show this help and end\n"
                   "  -v, --version  show the version and end\n"
                   "  --             end of the options: a NOTEFILE may start with '-'\n"
                   "\n"
                   "Exit status: 0 when the notes were saved at the end; 1 when the note file\n"
                   "could not be read or the notes could not be saved at the end; 2 for a\n"
                   "mistake on the command line.\n")
            .arg(QString::fromLatin1(DefaultNoteFile));
}

QString versionText()
{
    return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(AppName),
                                         QStringLiteral(VPAGLY_VERSION));
}
