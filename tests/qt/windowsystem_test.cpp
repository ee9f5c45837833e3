// What the window makes of the window system's messages: exposes, maximised
// states, a start-up without any platform, and the largest window.
#include "desktopbound.h"
#include "maximiserefusal.h"
#include "startupfailure.h"
#include "windowsystem.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace juliacatalogue::testing {
namespace {

// Variants such as "wayland-egl" must count as Wayland, while an empty name, like "offscreen",
// falls to Other rather than to either real window system.
TEST(WindowSystemTest, PlatformNamesAndWhatTheirExposesWipe)
{
    struct Case {
        const char *platform;
        WindowSystem system;
    };
    for (const Case &c :
         {Case{"xcb", WindowSystem::X11}, Case{"wayland", WindowSystem::Wayland},
          Case{"wayland-egl", WindowSystem::Wayland}, Case{"wayland-xcomposite-glx", WindowSystem::Wayland},
          Case{"offscreen", WindowSystem::Other}, Case{"", WindowSystem::Other}})
        EXPECT_EQ(windowSystemOf(QString::fromLatin1(c.platform)), c.system) << c.platform;

    // Two separate rectangles, so an answer that returned only their bounding box would differ
    // from the region and fail. Under X11 and Other exactly the exposed part is lost; under
    // Wayland an expose costs no drawing.
    const QRegion exposed = QRegion(248, 0, 112, 224) + QRegion(0, 0, 10, 10);
    EXPECT_EQ(drawingLostOnExpose(WindowSystem::X11, exposed), exposed);
    EXPECT_EQ(drawingLostOnExpose(WindowSystem::Other, exposed), exposed);
    EXPECT_TRUE(drawingLostOnExpose(WindowSystem::Wayland, exposed).isEmpty());
}

// One message of the window system or of the program, and what the window
// does in answer: "undo" takes the maximised state back, "keep" does not.
struct Step {
    // Reported only informs the refusal object; each of the other kinds asks it a question and so
    // adds one answer.
    enum Kind { Reported, BecameMaximised, BecameMaximisedByProgram, Drawn } kind;
    bool maximised = false; // of a report
};

// Feeds the steps, in order, to one fresh MaximiseRefusal, so its state carries over from step to
// step but not between calls. The result is shorter than the steps whenever reports are among
// them: Max, Became, Normal, Max, Became, Normal gives two answers, one for each Became.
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
            // The argument is true when the state came from outside the program and false when the
            // program asked for it itself; this is the only difference between the two cases.
            answers.push_back(refusal.becameMaximised(true) ? "undo" : "keep");
            break;
        case Step::BecameMaximisedByProgram:
            answers.push_back(refusal.becameMaximised(false) ? "undo" : "keep");
            break;
        case Step::Drawn:
            // A drawn frame with no refusal waiting answers "-", not "keep", so the expected lists
            // tell a frame that changes nothing from a maximised state that is let stand.
            answers.push_back(refusal.takeRefusalAfterDrawing() ? "undo" : "-");
            break;
        }
    }
    return answers;
}

// Short names for the steps, so each sequence below reads as a line of events. Only the two
// reports set the flag; the other steps leave it at its default, and replay() does not read it for
// them.
constexpr Step Max{Step::Reported, true};
constexpr Step Normal{Step::Reported, false};
constexpr Step Became{Step::BecameMaximised};
constexpr Step ByProgram{Step::BecameMaximisedByProgram};
constexpr Step Drawn{Step::Drawn};

// With false, the answer to Became is itself the refusal. With true, Became answers "keep" and the
// "undo" comes with the next Drawn, provided no Normal came between them. In both modes a report
// of Normal ends the request, so that the next Max and Became count as a new one; without it, the
// second Became is obeyed.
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
    // Even in the mode that waits for a frame, the program's own request gets its "undo" from
    // becameMaximised() itself, with no Drawn step.
    EXPECT_EQ(replay(true, {ByProgram}), (Answers{"undo"}));
}

// The probes of a made-up machine: the platforms its plugins offer, and what
// each socket and display answers; anything not listed is silent.
struct Machine {
    // The default is a machine with every platform these tests need and no answer from anywhere; a
    // test changes only what its case is about.
    QStringList platforms{"eglfs", "offscreen", "wayland", "wayland-egl", "xcb"};
    std::vector<std::pair<QString, DisplayAnswer>> answers;

    // Builds the three probes in the order StartupProbes holds them: the platform list, then the
    // two lookups by name. Both lookups share one table, which works because the entries are
    // either socket paths or X display names and the two do not collide.
    StartupProbes probes() const
    {
        // The lambdas capture copies of the lists, not this object, so the probes stay usable
        // after the Machine is gone or changed. The first entry with the name wins.
        const auto answer = [answers = answers](const QString &name) {
            for (const auto &[named, given] : answers)
                if (named == name)
                    return given;
            return DisplayAnswer::Silent;
        };
        return {[platforms = platforms] { return platforms; }, answer, answer};
    }
};

// An environment from its variables and the toolkit's options.
StartupEnvironment environmentOf(QString qpaPlatform, QString waylandDisplay, QString sessionType, QString xDisplay,
                                 QString platformOption = {}, QString displayOption = {})
{
    // Passing {} for a parameter gives a null string, which stands for a variable or option that
    // is not set.
    StartupEnvironment environment;
    environment.qpaPlatform = std::move(qpaPlatform);
    environment.waylandDisplay = std::move(waylandDisplay);
    environment.sessionType = std::move(sessionType);
    environment.xDisplay = std::move(xDisplay);
    // Fixed, so that a relative name such as "wayland-9" gives the known path
    // /run/user/1000/wayland-9 on any machine. Tests that need no runtime folder clear it
    // afterwards.
    environment.runtimeFolder = QStringLiteral("/run/user/1000");
    environment.platformOption = std::move(platformOption);
    environment.displayOption = std::move(displayOption);
    return environment;
}

// With nothing set, xcb is still tried. A compositor's name or a session type of "wayland" puts
// wayland before it, but an explicit list replaces that choice altogether: it is split at
// semicolons, and whatever follows a colon in an entry is dropped, so "wayland;xcb:nograb" gives
// wayland, xcb.
TEST(StartupFailureTest, PlatformsTriedInQtsOrder)
{
    struct Case {
        StartupEnvironment environment;
        QStringList tried;
    };
    const Case cases[] = {
        {environmentOf({}, {}, {}, {}), {"xcb"}},
        {environmentOf({}, {}, {}, ":0"), {"xcb"}},
        {environmentOf({}, "wayland-0", {}, {}), {"wayland", "xcb"}},
        {environmentOf({}, "wayland-0", {}, ":0"), {"wayland", "xcb"}},
        {environmentOf({}, {}, "wayland", {}), {"wayland", "xcb"}},
        {environmentOf({}, {}, "x11", ":0"), {"xcb"}},
        {environmentOf("xcb", "wayland-0", {}, {}), {"xcb"}},
        {environmentOf("wayland;xcb", {}, {}, {}), {"wayland", "xcb"}},
        {environmentOf("wayland-egl:option=1", {}, {}, {}), {"wayland-egl"}},
        // -platform wins over the variable and over the compositor named.
        {environmentOf("xcb", "wayland-0", {}, ":0", "nonesuch"), {"nonesuch"}},
        {environmentOf({}, {}, {}, ":0", "wayland"), {"wayland"}},
        {environmentOf({}, {}, {}, ":0", "wayland;xcb:nograb"), {"wayland", "xcb"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platformsTried(c.environment), c.tried) << c.tried.join(u',').toStdString();
}

// One environment is changed step by step, so each expectation depends on the assignments before
// it. With no compositor named, the socket falls back to wayland-0 in the runtime folder.
TEST(StartupFailureTest, WhereWaylandAndX11Connect)
{
    StartupEnvironment environment = environmentOf({}, {}, {}, ":0");
    EXPECT_EQ(waylandSocketOf(environment), QStringLiteral("/run/user/1000/wayland-0"));
    EXPECT_EQ(xDisplayOf(environment), QStringLiteral(":0"));
    environment.waylandDisplay = QStringLiteral("wayland-3");
    environment.displayOption = QStringLiteral(":399");
    EXPECT_EQ(waylandSocketOf(environment), QStringLiteral("/run/user/1000/wayland-3"));
    EXPECT_EQ(xDisplayOf(environment), QStringLiteral(":399"));
    // An absolute path is taken as it stands, without the runtime folder in front.
    environment.waylandDisplay = QStringLiteral("/tmp/compositor/socket");
    EXPECT_EQ(waylandSocketOf(environment), QStringLiteral("/tmp/compositor/socket"));
    environment.waylandDisplay = QStringLiteral("wayland-3");
    // A relative name has no folder to lie in now, so the answer is an empty string instead of a
    // path relative to the working folder.
    environment.runtimeFolder.clear();
    EXPECT_EQ(waylandSocketOf(environment), QString());
}

// Compares whole messages: the common head, then one sentence for each platform tried, in that
// order, parted by single spaces.
TEST(StartupFailureTest, TheLineNamesWhatHappenedWithEachPlatform)
{
    struct Case {
        StartupEnvironment environment;
        Machine machine;
        QString line;
    };
    const QString head = QStringLiteral("julia-catalogue: la finestra non pu\u00F2 essere aperta. ");
    // Closes the cases where Wayland fails first and xcb is tried after it with no DISPLAY, so it
    // has no trailing space; the sentence before it brings its own.
    const QString noX = QStringLiteral("Provato X11: nessun display X (DISPLAY non \u00E8 impostata).");
    // Has the default platforms but answers nothing, so a failure here comes from the display or
    // socket and not from a missing plugin.
    const Machine full;
    Machine withoutWayland;
    withoutWayland.platforms = QStringList{"offscreen", "xcb"};
    // With no plugin at all, the xcb case must name the missing module even though DISPLAY is not
    // set either: the plugin is looked at before the display.
    Machine nothing;
    nothing.platforms.clear();
    Machine refusing;
    refusing.answers = {{":0", DisplayAnswer::Refuses}};
    Machine badName;
    badName.answers = {{"foo::bar", DisplayAnswer::BadName}};
    // The line is written for a start-up that has failed, so a display that accepts means Qt could
    // not use it. With ":399" as the option the same machine is silent, since only ":0" is listed;
    // this shows which name was asked.
    Machine xAccepts;
    xAccepts.answers = {{":0", DisplayAnswer::Accepts}};
    // Lists the default socket, so its case, which leaves WAYLAND_DISPLAY unset, still finds a
    // compositor at wayland-0 and does not report the variable as missing.
    Machine compositorAccepts;
    compositorAccepts.answers = {{"/run/user/1000/wayland-0", DisplayAnswer::Accepts}};
    // Names a compositor but has no runtime folder to find it in; the message must then blame
    // XDG_RUNTIME_DIR, not WAYLAND_DISPLAY.
    StartupEnvironment noRuntime = environmentOf({}, "wayland-1", {}, {});
    noRuntime.runtimeFolder.clear();
    const Case cases[] = {
        {environmentOf({}, {}, {}, {}), full, head + noX},
        {environmentOf({}, {}, {}, ":7"), full,
         head + QStringLiteral("Provato X11: il display X \u00AB:7\u00BB non risponde.")},
        // -display names the display, over DISPLAY.
        {environmentOf({}, {}, {}, ":0", {}, ":399"), xAccepts,
         head + QStringLiteral("Provato X11: il display X \u00AB:399\u00BB (dall'opzione -display) non risponde.")},
        {environmentOf({}, {}, {}, ":0"), refusing,
         head
             + QStringLiteral("Provato X11: il display X \u00AB:0\u00BB risponde, ma rifiuta la connessione: manca "
                              "l'autorizzazione o non \u00E8 valida (il cookie del file XAUTHORITY).")},
        {environmentOf({}, {}, {}, ":0", {}, "foo::bar"), badName,
         head + QStringLiteral("Provato X11: il nome \u00ABfoo::bar\u00BB non \u00E8 un display X.")},
        {environmentOf({}, {}, {}, ":0"), xAccepts,
         head + QStringLiteral("Provato X11: il display X \u00AB:0\u00BB risponde, ma Qt non riesce a usarlo.")},
        {environmentOf({}, "wayland-0", {}, {}), withoutWayland,
         head + QStringLiteral("Provato Wayland: manca il modulo Wayland di Qt (pacchetto qt6-wayland). ") + noX},
        {environmentOf("wayland-egl", {}, {}, {}), withoutWayland,
         head
             + QStringLiteral(
                 "Provato Wayland: manca il modulo \u00ABwayland-egl\u00BB di Qt (pacchetto qt6-wayland).")},
        {environmentOf({}, "/run/user/0/wayland-9", {}, {}), full,
         head
             + QStringLiteral("Provato Wayland: nessun compositore Wayland risponde su "
                              "\u00AB/run/user/0/wayland-9\u00BB. ")
             + noX},
        {environmentOf({}, "wayland-9", {}, {}), full,
         head
             + QStringLiteral("Provato Wayland: nessun compositore Wayland risponde su "
                              "\u00AB/run/user/1000/wayland-9\u00BB. ")
             + noX},
        {environmentOf({}, {}, "wayland", {}), full,
         head + QStringLiteral("Provato Wayland: nessun compositore Wayland (WAYLAND_DISPLAY non \u00E8 impostata). ")
             + noX},
        // -platform wayland with an X display that answers: only Wayland is tried.
        {environmentOf({}, {}, {}, ":0", "wayland"), xAccepts,
         head + QStringLiteral("Provato Wayland: nessun compositore Wayland (WAYLAND_DISPLAY non \u00E8 impostata).")},
        {environmentOf({}, {}, {}, {}, "wayland"), compositorAccepts,
         head
             + QStringLiteral("Provato Wayland: il compositore Wayland su \u00AB/run/user/1000/wayland-0\u00BB "
                              "risponde, ma Qt non riesce a usarlo.")},
        {noRuntime, full,
         head + QStringLiteral("Provato Wayland: nessun compositore Wayland (XDG_RUNTIME_DIR non \u00E8 impostata). ")
             + noX},
        {environmentOf("xcb", {}, {}, {}), nothing,
         head + QStringLiteral("Provato X11: manca il modulo X11 di Qt (pacchetto libqt6gui6).")},
        {environmentOf("offscreen", {}, {}, {}), full,
         head + QStringLiteral("Provata la piattaforma \u00ABoffscreen\u00BB: non si avvia.")},
        {environmentOf({}, {}, {}, ":0", "nonesuch"), xAccepts,
         head
             + QStringLiteral("Provata la piattaforma \u00ABnonesuch\u00BB: manca il suo modulo di Qt (ci sono: "
                              "eglfs, offscreen, wayland, wayland-egl, xcb).")},
        {environmentOf("nothing", {}, {}, {}), nothing,
         head
             + QStringLiteral("Provata la piattaforma \u00ABnothing\u00BB: manca il suo modulo di Qt, e non c'\u00E8 "
                              "alcun modulo di piattaforma.")},
    };
    for (const Case &c : cases) {
        const QString line = startupFailureLine(c.environment, c.machine.probes());
        EXPECT_EQ(line, c.line);
        // The message must stay on one line for each of these environments, including those whose
        // names are quoted in it.
        EXPECT_FALSE(line.contains(u'\n'));
    }
}

// Quiet needs three things at once: Wayland comes before the started platform in the order tried,
// another platform started, and no compositor answered. For "xcb;wayland" with xcb started,
// Wayland's turn never came, so the answer is false although its socket is silent.
TEST(StartupFailureTest, OnlyAMissingCompositorOnTheWayToAnotherPlatformIsQuiet)
{
    Machine silent;
    Machine listening;
    // The path is the fixed runtime folder joined with "wayland-5", the name the cases use; any
    // other spelling would leave this machine as silent as the first.
    listening.answers = {{"/run/user/1000/wayland-5", DisplayAnswer::Accepts}};
    struct Case {
        StartupEnvironment environment;
        // Points at one of the two machines above, which outlive the cases.
        const Machine *machine;
        const char *started;
        bool quiet;
    };
    const Case cases[] = {
        {environmentOf({}, "wayland-5", {}, ":0"), &silent, "xcb", true},
        {environmentOf({}, {}, "wayland", ":0"), &silent, "xcb", true},
        {environmentOf("wayland;xcb", "wayland-5", {}, ":0"), &silent, "xcb", true},
        // A compositor that is there but failed: its warnings say why.
        {environmentOf({}, "wayland-5", {}, ":0"), &listening, "xcb", false},
        // Wayland not tried, or tried and started.
        {environmentOf({}, {}, {}, ":0"), &silent, "xcb", false},
        {environmentOf({}, "wayland-5", {}, ":0"), &listening, "wayland", false},
        {environmentOf("xcb;wayland", "wayland-5", {}, ":0"), &silent, "xcb", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(waylandFellThroughQuietly(c.environment, c.machine->probes(), QString::fromLatin1(c.started)),
                  c.quiet)
            << c.environment.qpaPlatform.toStdString() << " " << c.environment.waylandDisplay.toStdString() << " "
            << c.started;

    // Qt 6.4's and libwayland's words for a missing compositor, and others' that stay.
    EXPECT_TRUE(isMissingCompositorMessage({}, "Failed to create wl_display (No such file or directory)"));
    // Here the wording is the same for every plugin, so the name in quotes decides: the message
    // about "wayland" is matched and the one about "xcb" is not.
    EXPECT_TRUE(isMissingCompositorMessage(
        "qt.qpa.plugin", "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."));
    EXPECT_FALSE(isMissingCompositorMessage(
        "qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."));
    EXPECT_FALSE(isMissingCompositorMessage("default", "QStandardPaths: XDG_RUNTIME_DIR not set"));
    // The text alone is not enough: the same words under the category of the X11 platform are not
    // taken for a missing compositor.
    EXPECT_FALSE(isMissingCompositorMessage("qt.qpa.xcb", "Failed to create wl_display"));
    // This check gets a bare line without a category, unlike the message check above.
    EXPECT_TRUE(isMissingCompositorLine("error: XDG_RUNTIME_DIR is invalid or not set in the environment."));
    EXPECT_FALSE(isMissingCompositorLine("Invalid MIT-MAGIC-COOKIE-1 key"));
}

// The expected size is that of the smallest rectangle around all screens. Side by side, 1920 and
// 1280 add up to 3200 wide, while the height is the larger of 1080 and 1024. With the screen at
// (-1024, -200), x runs from -1024 to 800 and y from -200 to 600, which gives 1824 by 800. With no
// screens at all, the size is the largest Qt allows a widget, so nothing is cut down.
TEST(DesktopBoundTest, TheDesktopHoldsEveryScreen)
{
    const struct {
        QList<QRect> screens;
        QSize desktop;
    } cases[] = {
        {{QRect(0, 0, 1024, 768)}, QSize(1024, 768)},
        {{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}, QSize(3200, 1080)},
        {{QRect(0, 0, 1920, 1080), QRect(0, 1080, 1920, 1080)}, QSize(1920, 2160)},
        // A screen left of and above the first: the desktop starts there.
        {{QRect(0, 0, 800, 600), QRect(-1024, -200, 1024, 768)}, QSize(1824, 800)},
        // Mirrored screens add nothing.
        {{QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720)}, QSize(1280, 720)},
        {{}, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)},
    };
    // The number of screens is printed on a failure to help find the case.
    for (const auto &c : cases)
        EXPECT_EQ(desktopSizeOf(c.screens), c.desktop) << c.screens.size();
}

} // namespace
} // namespace juliacatalogue::testing
