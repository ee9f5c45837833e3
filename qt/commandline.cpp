/*
 * Decides from the program's arguments whether to open the window or to print a text and exit.
 * answerCommandLine() turns argv into strings, has readCommandLine() judge them and maps the
 * answer to an output stream and an exit code, where an empty result means that the window should
 * open. The toolkit's own options are declared to the parser only so that it accepts them;
 * toolkitOptions() is a separate pass that picks out the values of three of them.
 */
#include "commandline.h"

#include "buildsettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

namespace juliacatalogue {

namespace {

const QString ProgramName = QStringLiteral("julia-catalogue");

const QString HelpText = QStringLiteral("Uso: julia-catalogue [OPZIONE]...\n"
                                        "Disegna gli insiemi di Julia scelti sull'insieme di Mandelbrot, che ne fa da\n"
                                        "catalogo: scegli un punto c del catalogo con il mouse o con i tasti freccia,\n"
                                        "poi premi il bottone \"Disegna l'insieme di Julia\" (o Invio).\n"
                                        "\n"
                                        "Opzioni:\n"
                                        "  -h, --help      mostra questo aiuto ed esce\n"
                                        "  -v, --version   mostra la versione ed esce\n"
                                        "\n"
                                        "Valgono anche le opzioni di Qt, per esempio -platform NOME, -display DISPLAY\n"
                                        "(su X11) e -style STILE. Gli altri argomenti sono ignorati.\n"
                                        "Il manuale completo: man julia-catalogue, dove il programma è installato;\n"
                                        "nella cartella dei sorgenti: man -l man/julia-catalogue.it.1.in\n");

const QString HelpHint = QStringLiteral(" (usa --help per vedere le opzioni)");

// The options that QGuiApplication, QApplication, the xcb platform and QML
// debugging take from the command line, with a value or without.
const QStringList ToolkitOptionsWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("geometry"),
    QStringLiteral("icon"),
    QStringLiteral("title"),
    QStringLiteral("session"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("display"),
    QStringLiteral("name"),
    QStringLiteral("visual"),
    QStringLiteral("qmljsdebugger"),
};
// These take no value, so the word after one is read as an argument of its own. An option with a
// value must stand in the list above instead, or its value would count as a separate argument.
const QStringList ToolkitFlags = {
    QStringLiteral("reverse"), QStringLiteral("testability"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("qdevel"),      QStringLiteral("qdebug"),
};

// The argument as the user wrote it (without any "=value") whose option name
// is `name`; options end at "--".
QString writtenOption(const QStringList &arguments, const QString &name)
{
    // Index 0 is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // A lone "-" counts as an ordinary argument, not as an option.
        if (!argument.startsWith(u'-') || argument.size() == 1)
            continue;
        // For "--foo=3", written is "--foo" and bare is "foo", so the message can show the dashes
        // as the user typed them.
        QString written = argument.section(u'=', 0, 0);
        QString bare = written;
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (bare == name)
            return written;
    }
    // With no match, the name without dashes still serves for the message.
    return name;
}

// The text carries no line end; answerCommandLine() adds it for failures, while the help and
// version texts bring their own.
CommandLineAnswer failure(const QString &line)
{
    return {CommandLineAnswer::Action::FailAndExit, ProgramName + QStringLiteral(": ") + line + HelpHint};
}

} // namespace

CommandLineAnswer readCommandLine(const QStringList &arguments)
{
    // In the parser's default mode a single dash starts a run of one-letter options: "-style"
    // would be read as s, t, y, l and e.
    QCommandLineParser parser;
    // As the toolkit reads them: -platform and --platform are the same option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The non-empty value name is what tells the parser that the option takes a value.
    for (const QString &name : ToolkitOptionsWithValue)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString &name : ToolkitFlags)
        parser.addOption(QCommandLineOption(name));

    // parse() only reports failure, where process() would print its own message and end the
    // program. Errors come first, so "--help" beside an unknown option fails too.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return failure(QStringLiteral("opzione sconosciuta '%1'").arg(writtenOption(arguments, unknown.first())));
        // The parser's other complaints, a value missing or one too many, name
        // the option between quotes.
        static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
        const QRegularExpressionMatch match = quoted.match(parser.errorText());
        // Without a quoted name in the parser's message, the whole message stands in for it.
        const QString option = match.hasMatch() ? match.captured(1) : parser.errorText();
        return failure(QStringLiteral("valore mancante o di troppo per l'opzione '%1'").arg(option));
    }
    // Help is tested before version, so it wins when both are given.
    if (parser.isSet(help))
        return {CommandLineAnswer::Action::PrintAndExit, HelpText};
    if (parser.isSet(version))
        return {CommandLineAnswer::Action::PrintAndExit,
                ProgramName + u' ' + QString::fromLatin1(ProgramVersion) + u'\n'};
    return {};
}

ToolkitOptions toolkitOptions(const QStringList &arguments)
{
    ToolkitOptions options;
    // The last argument is not looked at as a name, since no value could follow it; this also
    // keeps the read of the next argument below in range.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QString name = arguments[i];
        // Dropping one dash turns "--platform" into "-platform", so one comparison serves both
        // spellings.
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 1);
        QString *value = nullptr;
        if (name == QLatin1String("-platform"))
            value = &options.platform;
        else if (name == QLatin1String("-platformpluginpath"))
            value = &options.platformPluginPath;
        else if (name == QLatin1String("-display"))
            value = &options.display;
        // Stepping over the value keeps it from being read as an option name. When an option is
        // repeated, the last value stays.
        if (value != nullptr)
            *value = arguments[++i];
    }
    return options;
}

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    // Built from argv directly, as QCoreApplication::arguments() would need an application object
    // to exist already.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLineAnswer answer = readCommandLine(arguments);
    switch (answer.action) {
    case CommandLineAnswer::Action::OpenWindow:
        return std::nullopt;
    case CommandLineAnswer::Action::PrintAndExit:
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid while fputs() reads it.
        std::fputs(answer.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLineAnswer::Action::FailAndExit:
        std::fputs((answer.text + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
    // Every listed action has returned by now; this gives the function a result on the path after
    // the switch as well.
    return std::nullopt;
}

} // namespace juliacatalogue
