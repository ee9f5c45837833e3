// What the window makes of the window system's messages: exposes, maximised
// states, and a start-up without any platform.
#include "maximiserefusal.h"
#include "startupfailure.h"
#include "windowsystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace juliacatalogue::testing {
namespace {

TEST(WindowSystemTest, PlatformNamesAndWhatTheirExposesWipe)
{
    struct Case {
        const char *platform;
        WindowSystem system;
    };
    for (const Case &c : {Case{"xcb", WindowSystem::X11}, Case{"wayland", WindowSystem::Wayland},
                          Case{"wayland-egl", WindowSystem::Wayland}, Case{"wayland-xcomposite-glx", WindowSystem::Wayland},
                          Case{"offscreen", WindowSystem::Other}, Case{"", WindowSystem::Other}})
        EXPECT_EQ(windowSystemOf(QString::fromLatin1(c.platform)), c.system) << c.platform;

    const QRegion exposed = QRegion(248, 0, 112, 224) + QRegion(0, 0, 10, 10);
    EXPECT_EQ(drawingLostOnExpose(WindowSystem::X11, exposed), exposed);
    EXPECT_EQ(drawingLostOnExpose(WindowSystem::Other, exposed), exposed);
    EXPECT_TRUE(drawingLostOnExpose(WindowSystem::Wayland, exposed).isEmpty());
}

// One message of the window system or of the program, and what the window
// does in answer: "undo" takes the maximised state back, "keep" does not.
struct Step {
    enum Kind { Reported, BecameMaximised, BecameMaximisedByProgram, Drawn } kind;
    bool maximised = false; // of a report
};

std::vector<std::string> replay(bool afterDrawing, const std::vector<Step> &steps)
{
    MaximiseRefusal refusal(afterDrawing);
    std::vector<std::string> answers;
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Reported:
            refusal.reported(step.maximised);
            break;
        case Step::BecameMaximised:
            answers.push_back(refusal.becameMaximised(true) ? "undo" : "keep");
            break;
        case Step::BecameMaximisedByProgram:
            answers.push_back(refusal.becameMaximised(false) ? "undo" : "keep");
            break;
        case Step::Drawn:
            answers.push_back(refusal.takeRefusalAfterDrawing() ? "undo" : "-");
            break;
        }
    }
    return answers;
}

constexpr Step Max{Step::Reported, true};
constexpr Step Normal{Step::Reported, false};
constexpr Step Became{Step::BecameMaximised};
constexpr Step ByProgram{Step::BecameMaximisedByProgram};
constexpr Step Drawn{Step::Drawn};

TEST(MaximiseRefusalTest, EachRequestIsRefusedOnceAndAnInsistingSystemIsObeyed)
{
    using Answers = std::vector<std::string>;
    // An X window manager that honours the refusal: every request refused.
    EXPECT_EQ(replay(false, {Max, Became, Normal, Max, Became, Normal}), (Answers{"undo", "undo"}));
    // One that maximises again at once: obeyed, without a second refusal.
    EXPECT_EQ(replay(false, {Max, Became, Max, Became, Max}), (Answers{"undo", "keep"}));
    // Qt's title bar on weston: the refusal waits for the maximised frame, once.
    EXPECT_EQ(replay(true, {Max, Became, Drawn, Normal, Drawn}), (Answers{"keep", "undo", "-"}));
    // A second click on weston is a new request.
    EXPECT_EQ(replay(true, {Max, Became, Drawn, Normal, Max, Became, Drawn}),
              (Answers{"keep", "undo", "keep", "undo"}));
    // cage, which only maximises: one refusal, then the state is kept through
    // every later report (focus changes repeat it).
    EXPECT_EQ(replay(true, {Max, Became, Drawn, Max, Became, Drawn, Max, Drawn, Max, Drawn}),
              (Answers{"keep", "undo", "keep", "-", "-", "-"}));
    // The compositor takes the state back by itself before the frame: nothing to undo.
    EXPECT_EQ(replay(true, {Max, Became, Normal, Drawn}), (Answers{"keep", "-"}));
    // The program's own request is refused at once, whatever came before.
    EXPECT_EQ(replay(false, {ByProgram, Max, Became, ByProgram}), (Answers{"undo", "undo", "undo"}));
    EXPECT_EQ(replay(true, {ByProgram}), (Answers{"undo"}));
}

bool allPlugins(const QString &)
{
    return true;
}

bool noWayland(const QString &platform)
{
    return platform != QLatin1String("wayland");
}

TEST(StartupFailureTest, PlatformsTriedInQtsOrder)
{
    struct Case {
        StartupEnvironment environment;
        QStringList tried;
    };
    const Case cases[] = {
        {{}, {"xcb"}},
        {{{}, {}, {}, ":0"}, {"xcb"}},
        {{{}, "wayland-0", {}, {}}, {"wayland", "xcb"}},
        {{{}, "wayland-0", {}, ":0"}, {"wayland", "xcb"}},
        {{{}, {}, "wayland", {}}, {"wayland", "xcb"}},
        {{{}, {}, "x11", ":0"}, {"xcb"}},
        {{"xcb", "wayland-0", {}, {}}, {"xcb"}},
        {{"wayland;xcb", {}, {}, {}}, {"wayland", "xcb"}},
        {{"wayland-egl:option=1", {}, {}, {}}, {"wayland-egl"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platformsTried(c.environment), c.tried) << c.tried.join(u',').toStdString();
}

TEST(StartupFailureTest, TheLineNamesWhatIsMissing)
{
    struct Case {
        StartupEnvironment environment;
        PluginFound plugins;
        QString line;
    };
    const QString head = QStringLiteral("julia-catalogue: la finestra non pu\u00F2 essere aperta. ");
    const QString noX = QStringLiteral("Provato X11: nessun display X (DISPLAY non \u00E8 impostata).");
    const Case cases[] = {
        {{}, allPlugins, head + noX},
        {{{}, {}, {}, ":7"}, allPlugins, head + QStringLiteral("Provato X11: il display X \u00AB:7\u00BB non risponde.")},
        {{{}, "wayland-0", {}, {}}, noWayland,
         head + QStringLiteral("Provato Wayland: manca il modulo Wayland di Qt (pacchetto qt6-wayland). ") + noX},
        {{{}, "/run/user/0/wayland-9", {}, {}}, allPlugins,
         head + QStringLiteral("Provato Wayland: nessun compositore Wayland risponde su "
                               "\u00AB/run/user/0/wayland-9\u00BB. ") + noX},
        {{{}, {}, "wayland", {}}, allPlugins,
         head + QStringLiteral("Provato Wayland: nessun compositore Wayland (WAYLAND_DISPLAY non \u00E8 impostata). ")
             + noX},
        {{"xcb", {}, {}, {}}, [](const QString &) { return false; },
         head + QStringLiteral("Provato X11: manca il modulo X11 di Qt (pacchetto libqt6gui6).")},
        {{"vnc", {}, {}, {}}, allPlugins, head + QStringLiteral("Provata la piattaforma \u00ABvnc\u00BB: non si avvia.")},
        {{"nothing", {}, {}, {}}, [](const QString &) { return false; },
         head + QStringLiteral("Provata la piattaforma \u00ABnothing\u00BB: manca il suo modulo di Qt.")},
    };
    for (const Case &c : cases) {
        const QString line = startupFailureLine(c.environment, c.plugins);
        EXPECT_EQ(line, c.line);
        EXPECT_FALSE(line.contains(u'\n'));
    }
}

} // namespace
} // namespace juliacatalogue::testing
