// The command line: what each kind of argument list asks for, and the real
// program answering --help, --version and mistakes with no display at all,
// and, with no window system to open its window on, naming what is missing.
#include "buildsettings.h"
#include "commandline.h"
#include "withoutwaylandplugin.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace juliacatalogue::testing {
namespace {

using Action = CommandLineAnswer::Action;

// Puts the program's name in front, as in a real argument list, so that the tables hold only what
// a user types after it. The list is taken by value: the prepend changes a copy, and the caller's
// list still prints as written in a failure message.
CommandLineAnswer read(QStringList arguments)
{
    arguments.prepend(QStringLiteral("julia-catalogue"));
    return readCommandLine(arguments);
}

QString join(const QStringList &arguments)
{
    return arguments.join(u' ');
}

TEST(CommandLineTest, ToolkitOptionsAndPlainArgumentsOpenTheWindow)
{
    // Options that take a value take it from the next argument, or after "=" as in
    // "-style=fusion", and several also appear with two dashes. The empty row is a start with no
    // arguments. In the last row "--" ends the options, so "--bogus" and "-x" after it count as
    // plain arguments and not as mistakes.
    const QStringList cases[] = {
        {},
        {"-platform", "xcb"},
        {"--platform", "wayland"},
        {"-display", ":3"},
        {"-platform", "xcb", "-display", ":3", "-name", "catalogo"},
        {"-style=fusion"},
        {"-style", "fusion", "-stylesheet", "a.qss"},
        {"-geometry", "600x400+10+10", "-title", "x"},
        {"-qwindowgeometry", "600x400", "-qwindowtitle", "x", "-qwindowicon", "i.png"},
        {"-platformpluginpath", "/tmp", "-platformtheme", "gtk3", "-plugin", "evdevtouch"},
        {"-reverse", "-widgetcount", "-nograb", "-dograb", "-testability"},
        {"-session", "1234", "-visual", "33", "-icon", "i.png"},
        {"-qmljsdebugger=port:1234"},
        {"catalogo.bmp"},
        {"--", "--bogus", "-x"},
    };
    for (const QStringList &arguments : cases) {
        const CommandLineAnswer answer = read(arguments);
        // The answer's text goes into the message because a refused list explains itself there: it
        // names the option that was not accepted.
        EXPECT_EQ(answer.action, Action::OpenWindow)
            << join(arguments).toStdString() << ": " << answer.text.toStdString();
    }
}

TEST(CommandLineTest, HelpAndVersionAnswerWhateverElseIsThere)
{
    // The help text comes from the code under test, so the table shows only that each way of
    // asking gives the same text; what it says is checked after the loop. The version line is
    // built here from ProgramVersion instead.
    const QString help = read({"--help"}).text;
    const QString version = QStringLiteral("julia-catalogue %1\n").arg(QString::fromLatin1(ProgramVersion));
    const std::pair<QStringList, QString> cases[] = {
        {{"--help"}, help},
        {{"-h"}, help},
        {{"-platform", "xcb", "--help"}, help},
        {{"catalogo.bmp", "-h"}, help},
        {{"--version"}, version},
        {{"-v"}, version},
        {{"-display", ":3", "--version"}, version},
    };
    // Neither a toolkit option with its value nor a plain argument ahead of the request may change
    // the action or the text.
    for (const auto &[arguments, text] : cases) {
        const CommandLineAnswer answer = read(arguments);
        EXPECT_EQ(answer.action, Action::PrintAndExit) << join(arguments).toStdString();
        EXPECT_EQ(answer.text, text) << join(arguments).toStdString();
    }

    EXPECT_TRUE(help.startsWith(QStringLiteral("Uso: julia-catalogue ")));
    for (const char *named : {"-h, --help", "-v, --version", "-platform", "-display", "man julia-catalogue"})
        EXPECT_TRUE(help.contains(QLatin1String(named))) << named;
    // A text ending in a newline gives an empty last piece, which passes. The limit is inclusive:
    // a line of exactly 80 characters is accepted.
    for (const QString &line : help.split(u'\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
    // The page it names in the source tree is there, whether or not a
    // manual was ever installed.
    const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("man -l (\\S+)\n")).match(help);
    // Stops here without a match, because captured(1) would then be empty and the path below would
    // be the source root itself, whose existence proves nothing about the page.
    ASSERT_TRUE(page.hasMatch()) << help.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(JULIA_CATALOGUE_SOURCE_ROOT "/") + page.captured(1)))
        << page.captured(1).toStdString();
}

TEST(CommandLineTest, AMistakeIsOneLineNamingItWithTheHintToUseHelp)
{
    // Each list stands beside the option its message must name, quotes included, so that
    // '--helpme' can't pass by naming '--help'. A value after "=" is left out of the name:
    // "--bogus=1" is reported as '--bogus'. An unknown "-q" wins even over a "--version" before
    // it. A missing value ("-platform" at the end) and an unwanted one ("--version=2") are
    // mistakes too.
    const std::pair<QStringList, QString> cases[] = {
        {{"--bogus"}, "'--bogus'"},     {{"-x"}, "'-x'"},
        {{"--helpme"}, "'--helpme'"},   {{"-platformx", "xcb"}, "'-platformx'"},
        {{"--bogus=1"}, "'--bogus'"},   {{"-platform", "xcb", "--version", "-q"}, "'-q'"},
        {{"-platform"}, "'-platform'"}, {{"--version=2"}, "'--version'"},
    };
    for (const auto &[arguments, named] : cases) {
        const CommandLineAnswer answer = read(arguments);
        EXPECT_EQ(answer.action, Action::FailAndExit) << join(arguments).toStdString();
        EXPECT_TRUE(answer.text.startsWith(QStringLiteral("julia-catalogue: "))) << answer.text.toStdString();
        EXPECT_TRUE(answer.text.contains(named)) << answer.text.toStdString();
        EXPECT_TRUE(answer.text.contains(QStringLiteral("usa --help"))) << answer.text.toStdString();
        // The text has no newline of its own; the program's error output is this text with one
        // newline added, as the test of the real program checks.
        EXPECT_FALSE(answer.text.contains(u'\n')) << answer.text.toStdString();
    }
    EXPECT_TRUE(read({"--bogus"}).text.contains(QStringLiteral("opzione sconosciuta")));
}

TEST(CommandLineTest, TheToolkitsOptionsThatChooseTheWindowSystemAreReadAsQtReadsThem)
{
    // The expected options are given in the order platform, plugin path, display, with {} for one
    // that was not set. In the "-title" row, "x" belongs to -title and "-display" is the value of
    // -platform, so the display stays empty.
    const struct {
        QStringList arguments;
        ToolkitOptions options;
    } cases[] = {
        {{}, {}},
        {{"-platform", "nonesuch"}, {"nonesuch", {}, {}}},
        {{"--platform", "wayland"}, {"wayland", {}, {}}},
        {{"-display", ":399"}, {{}, {}, ":399"}},
        {{"--display", ":2", "-platform", "xcb"}, {"xcb", {}, ":2"}},
        {{"-platformpluginpath", "/opt/p", "-platform", "wayland;xcb"}, {"wayland;xcb", "/opt/p", {}}},
        // The last one counts; one without a value is none.
        {{"-display", ":1", "-display", ":2"}, {{}, {}, ":2"}},
        {{"-platform"}, {}},
        {{"-display", ":1", "-display"}, {{}, {}, ":1"}},
        // A value is not read as an option of its own.
        {{"-title", "x", "-platform", "-display"}, {"-display", {}, {}}},
        // Qt knows no "=value" form for these.
        {{"-platform=xcb", "-display=:3"}, {}},
    };
    for (const auto &c : cases) {
        QStringList arguments = c.arguments;
        arguments.prepend(QStringLiteral("julia-catalogue"));
        const ToolkitOptions options = toolkitOptions(arguments);
        // QString compares a null and an empty string as equal, so {} in the table matches an
        // option left in either state.
        EXPECT_EQ(options.platform, c.options.platform) << join(c.arguments).toStdString();
        EXPECT_EQ(options.platformPluginPath, c.options.platformPluginPath) << join(c.arguments).toStdString();
        EXPECT_EQ(options.display, c.options.display) << join(c.arguments).toStdString();
    }
}

// The program itself, with no display in its environment.
struct Outcome {
    // The exit code, or -1 if the program did not start, crashed or ran out of time; both outputs
    // are then empty.
    int status;
    QString out;
    QString err;
};

// Runs the built program and collects its exit code and both outputs. The two display variables go
// so that it finds no window system, and QT_QPA_PLATFORM so that a platform set for the tests
// themselves is not inherited. Only the child's copy of the environment changes.
Outcome runWithoutDisplay(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(JULIA_CATALOGUE_PROGRAM), arguments);
    // Waits up to 20 seconds. The -1 differs from the 0 and 1 the tests expect, so a program that
    // hangs or crashes fails the status check.
    if (!program.waitForFinished(20000) || program.exitStatus() != QProcess::NormalExit)
        return {-1, {}, {}};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

TEST(CommandLineProgramTest, AnswersWithoutADisplay)
{
    // The expected texts come from the same reading of the command line inside the test, so what
    // is checked here is that the program prints them unaltered to standard output, ends with 0
    // and writes nothing to standard error.
    const QString help = read({"--help"}).text;
    const QString version = read({"--version"}).text;
    const struct {
        QStringList arguments;
        QString out;
    } cases[] = {
        {{"--help"}, help},
        {{"-h"}, help},
        {{"--version"}, version},
        {{"-platform", "xcb", "-v"}, version},
    };
    for (const auto &c : cases) {
        const Outcome run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.status, 0) << join(c.arguments).toStdString();
        EXPECT_EQ(run.out, c.out) << join(c.arguments).toStdString();
        EXPECT_EQ(run.err, QString()) << join(c.arguments).toStdString();
    }
    // The number is written out here, unlike the version line built from ProgramVersion above, so
    // a change of version must be made here as well.
    EXPECT_EQ(version, QStringLiteral("julia-catalogue 1.0.0\n"));
}

TEST(CommandLineProgramTest, AnUnknownOptionEndsWithStatusOneAndOneLine)
{
    // The second list puts the unknown option after a valid pair, so the program must read past
    // "-platform xcb" to find it.
    for (const QStringList &arguments : {QStringList{"--bogus"}, QStringList{"-platform", "xcb", "-zz"}}) {
        const Outcome run = runWithoutDisplay(arguments);
        EXPECT_EQ(run.status, 1) << join(arguments).toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, read(arguments).text + u'\n');
        EXPECT_EQ(run.err.count(u'\n'), 1);
    }
}

TEST(CommandLineProgramTest, WithNoWindowSystemOneLineNamesWhatWasTriedAndWhatIsMissing)
{
    // Supplies the program used in the first case and the runtime folder used in all three, so it
    // has to last until the loop ends.
    const ProgramWithoutWaylandPlugin withoutPlugin(QStringLiteral(JULIA_CATALOGUE_PROGRAM));
    ASSERT_TRUE(withoutPlugin.ready());
    const QString head = QStringLiteral("julia-catalogue: la finestra non pu\u00F2 essere aperta. ");
    const QString noX = QStringLiteral("Provato X11: nessun display X (DISPLAY non \u00E8 impostata).");
    const QString noPlugin = QStringLiteral("Provato Wayland: manca il modulo Wayland di Qt (pacchetto qt6-wayland). ");
    const QString noCompositor = QStringLiteral("Provato Wayland: nessun compositore Wayland risponde su ");
    // A full path, which Wayland takes as it stands in WAYLAND_DISPLAY; the message must repeat it
    // between the angle quotes.
    const QString socket = withoutPlugin.runtimeFolder() + QStringLiteral("/wayland-none");
    // The expected line is the head, then what was tried, Wayland before X11. The first case lacks
    // the Wayland module, the second has a socket path where no compositor answers, and the third
    // sets no Wayland display, so its line speaks of X11 alone.
    const struct {
        QString program;
        QString waylandDisplay;
        QString line;
    } cases[] = {
        {withoutPlugin.program(), QStringLiteral("wayland-none"), head + noPlugin + noX},
        {QStringLiteral(JULIA_CATALOGUE_PROGRAM), socket,
         head + noCompositor + QStringLiteral("\u00AB") + socket + QStringLiteral("\u00BB. ") + noX},
        {QStringLiteral(JULIA_CATALOGUE_PROGRAM), QString(), head + noX},
    };
    for (const auto &c : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // More is removed than in runWithoutDisplay: the session type can steer Qt's choice of
        // platform, and the two plugin paths could lead it to modules other than those the case is
        // meant to have.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_PLUGIN_PATH",
                                 "QT_QPA_PLATFORM_PLUGIN_PATH"})
            environment.remove(QString::fromLatin1(name));
        // An empty entry leaves the variable unset, which is not the same as setting it to an
        // empty text.
        if (!c.waylandDisplay.isEmpty())
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), c.waylandDisplay);
        // Wayland looks up a bare name such as "wayland-none" in this folder, so the lookup stays
        // away from the sockets of the desktop running the tests.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), withoutPlugin.runtimeFolder());
        program.setProcessEnvironment(environment);
        program.start(c.program, {});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        // The whole error output is compared, so even one extra warning from the toolkit fails the
        // case.
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), c.line + u'\n');
        EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
    }
}

} // namespace
} // namespace juliacatalogue::testing
