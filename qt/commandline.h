#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace juliacatalogue {

// What the command line asks of the program before any window opens. The
// program has two options of its own, --help and --version; the toolkit's
// options (-platform, -display, -style, ...) are accepted here and left to the
// toolkit; arguments that are not options change nothing.
struct CommandLineAnswer {
    enum class Action {
        OpenWindow, // nothing to say: the program goes on as usual
        PrintAndExit, // `text` on standard output, exit status 0
        FailAndExit, // `text`, one line, on standard error, exit status 1
    };
    Action action = Action::OpenWindow;
    QString text;
};

// `arguments` as the program received them, its own name first.
CommandLineAnswer readCommandLine(const QStringList &arguments);

// The toolkit's options that decide where the window opens, read as Qt reads
// them: "-platform NAME" (or "--platform NAME") for the platforms to try,
// "-platformpluginpath FOLDER" for where their plugins are, and "-display
// NAME" for the X display; the last of each counts, and an option without a
// value after it is not one. Empty where the option is not given.
struct ToolkitOptions {
    QString platform;
    QString platformPluginPath;
    QString display;
};
ToolkitOptions toolkitOptions(const QStringList &arguments);

// Reads argv and prints what it asks for. Returns the exit status when the
// program is to end here, without needing a display; nothing when it is to
// open its window.
std::optional<int> answerCommandLine(int argc, char *argv[]);

} // namespace juliacatalogue
