// The real program on a headless sway of its own (Qt's wayland platform),
// driven through a virtual pointer and typed keys, and read back from the
// compositor, as a person would see it.
#include "waylandfixture.h"

#include "buildsettings.h"
#include "captions.h"
#include "catalogue.h"
#include "memorypicturearea.h"
#include "pickingmarks.h"
#include "scales.h"
#include "fonts.h"
#include "form1.h"
#include "compositorprocess.h"
#include "headlesssway.h"
#include "virtualdisplay.h"
#include "wllaunch.h"
#include "xsession.h"
#include "pageopener.h"
#include "screenpicturearea.h"
#include "swaysession.h"
#include "textlabel.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include <optional>

#include <type_traits>

namespace juliacatalogue::testing {
namespace {

using wlsession::HeadlessSway;
using wlsession::SwaySession;
using wlsession::SwayWindow;
using wlsession::TitleWatch;

constexpr QSize Layout(1280, 800); // logical pixels of the output
constexpr QPoint Place(20, 20); // where the window is put
constexpr QPoint OtherPlace(660, 440);
constexpr int CatalogueRowsShown = 10; // rows of the catalogue that show where a window is
constexpr QRect LinkLabel = layout::lblsito; // client coordinates
constexpr QRect ParameterLabel(480, 176, 89, 45);
constexpr QRgb ParameterInk = 0xFF8000u; // the label's text
constexpr QPoint OverLink(300, 320);
constexpr QPoint BareSurface = layout::BareBesideLblsito;
constexpr QPoint Pic1Origin = layout::Pic1Origin;
constexpr QPoint Pic2Origin = layout::Pic2Origin;
constexpr QPoint CmdJuliaCentre = layout::CmdJuliaCentre;
constexpr QSize ClientSize = layout::ClientSize;

// The captions as the window must write them.
const QString RestingTitle
    = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ") + QString::fromLatin1(SiteAddress);
const QString BusyTitle = QStringLiteral("Attendere prego...");

// The catalogue after a press and release at (x, y) of it: the square of side 0.
Picture catalogueAfterClick(float x, float y)
{
    MemoryPictureArea area(220, 220, Black, Black, BuildCataloguePicture());
    drawDragSquare(area, x, y, x, y);
    return area.pixels();
}

// The look of the link label in a grab of the client area.
struct LinkLook {
    int red = 0; // pixels of pure red ink
    int blue = 0; // pixels of pure blue ink
    int width = 0; // of all ink, in screen pixels
};

LinkLook linkLook(const QImage &shot, int scale)
{
    LinkLook look;
    int left = shot.width();
    int right = -1;
    const QRect area(LinkLabel.topLeft() * scale, LinkLabel.size() * scale);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y) & 0xFFFFFFu;
            if (pixel == 0xC0C0C0u)
                continue;
            look.red += pixel == 0xFF0000u;
            look.blue += pixel == 0x0000FFu;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    look.width = right >= left ? right - left + 1 : 0;
    return look;
}

// A program started on the compositor, its window put at a place of its own.
struct Launched {
    std::unique_ptr<QProcess> process;
    qint64 pid = 0;
};

// The program on a headless sway of its own, at an output scale of Scale:
// each logical pixel of the window is a Scale x Scale block of the screen.
template <typename ScaleConstant>
class WaylandTest : public ::testing::Test {
protected:
    static constexpr int Scale = ScaleConstant::value;

    void SetUp() override
    {
        work = workFolder();
        bin = work->filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        sway = std::make_unique<HeadlessSway>(Layout, Scale);
        session = std::make_unique<SwaySession>(*sway, InputClient);
        program = launch(QStringLiteral("program"), Place);
        park();
    }

    void TearDown() override
    {
        for (Launched *launched : {&program, &other})
            if (launched->process)
                stopProgram(*launched->process);
        session.reset();
        sway.reset();
    }

    Launched launch(const QString &name, QPoint place)
    {
        Launched launched;
        launched.process = std::make_unique<QProcess>();
        QProcessEnvironment environment = sway->programEnvironment(runtimeFolder(*work, name));
        environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        launched.process->setProcessEnvironment(environment);
        launched.process->setProcessChannelMode(QProcess::ForwardedChannels);
        launched.process->start(Program, {});
        if (!launched.process->waitForStarted(10000))
            throw std::runtime_error("the program did not start");
        launched.pid = launched.process->processId();
        if (!session->waitForWindow(launched.pid, 30s))
            throw std::runtime_error("the window did not appear");
        moveWindow(launched.pid, place);
        return launched;
    }

    // sway's tree shows a move before the move reaches the screen and the
    // pointer's routing: it is done once the screen shows the catalogue's top
    // rows, which no test marks, at the new place.
    void moveWindow(qint64 pid, QPoint place, int scale = Scale)
    {
        session->command(QStringLiteral("[pid=%1] move position %2 %3").arg(pid).arg(place.x()).arg(place.y()));
        const Picture catalogue = BuildCataloguePicture();
        Picture topRows(layout::PictureSide, CatalogueRowsShown, Black);
        for (int y = 0; y < CatalogueRowsShown; ++y)
            for (int x = 0; x < layout::PictureSide; ++x)
                topRows.set(x, y, catalogue.at(x, y));
        if (!eventually([&] {
                const auto w = session->window(pid);
                return w && w->rect.topLeft() == place
                    && differences(session->grab(QRect(place, ClientSize)), Pic1Origin, topRows, scale) == 0;
            }))
            throw std::runtime_error("the window did not move");
    }

    std::optional<SwayWindow> window() { return session->window(program.pid); }

    // The layout position of a client point: the middle of its pixel.
    static QPointF at(QPoint client) { return QPointF(Place + client) + QPointF(0.5, 0.5); }

    // The pointer brought to a client point and moved on by a pixel there, as
    // a hand does: a pointer that lands on the window from outside brings
    // the program an enter with the position, and a motion only once it moves.
    void hover(QPoint client)
    {
        session->moveTo(at(client));
        session->moveTo(at(client + QPoint(1, 0)));
    }

    // A spot of the output that no window covers.
    void park() { session->moveTo(QPointF(Layout.width() - 2, Layout.height() - 2)); }

    QImage shot(int scale = Scale) { return session->grab(QRect(Place, ClientSize)).scaled(ClientSize * scale); }

    bool shows(QPoint origin, const Picture &expected, std::string *first = nullptr, int scale = Scale)
    {
        return differences(shot(scale), origin, expected, scale, first) == 0;
    }

    // Returns once the program has handled everything sent to it before: it
    // answers a pointer movement over the link, and one over bare surface,
    // on the screen. The link is left in its resting look.
    void handled(int scale = Scale)
    {
        hover(OverLink);
        ASSERT_TRUE(eventually([&] { return linkLook(shot(scale), scale).red > 0; })) << "the link did not light up";
        hover(BareSurface);
        ASSERT_TRUE(eventually([&] {
            const LinkLook look = linkLook(shot(scale), scale);
            return look.red == 0 && look.blue > 0;
        })) << "the link did not return to rest";
        park();
    }

    void focus(qint64 pid)
    {
        ASSERT_TRUE(session->command(QStringLiteral("[pid=%1] focus").arg(pid)));
        ASSERT_TRUE(eventually([&] {
            const auto w = session->window(pid);
            return w && w->focused;
        }));
    }

    // Presses (x, y) of the catalogue and, once the label shows the point,
    // the button: the Julia picture of that point.
    Picture draw(int x, int y)
    {
        session->click(at(Pic1Origin + QPoint(x, y)));
        EXPECT_TRUE(eventually([&] {
            const QImage label = shot().copy(QRect(ParameterLabel.topLeft() * Scale, ParameterLabel.size() * Scale));
            for (int row = 0; row < label.height(); ++row)
                for (int column = 0; column < label.width(); ++column)
                    if ((label.pixel(column, row) & 0xFFFFFFu) == ParameterInk)
                        return true;
            return false;
        })) << "the press was not taken";
        session->click(at(CmdJuliaCentre));
        park();
        const Picture expected = juliaPictureForPress(static_cast<float>(x), static_cast<float>(y));
        std::string first;
        EXPECT_TRUE(eventually([&] { return shows(Pic2Origin, expected, &first); })) << "first at " << first;
        return expected;
    }

    std::unique_ptr<QTemporaryDir> work;
    QString bin; // on the program's PATH first
    std::unique_ptr<HeadlessSway> sway;
    std::unique_ptr<SwaySession> session;
    Launched program;
    Launched other;
};

TYPED_TEST_SUITE(WaylandTest, Scales, ScaleNames);

TYPED_TEST(WaylandTest, ClientAreaCaptionAndBothPicturesPixelForPixel)
{
    constexpr int S = TestFixture::Scale;
    const auto w = this->window();
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->rect.size(), ClientSize); // logical pixels
    EXPECT_EQ(w->title, RestingTitle);
    const QImage shot = this->session->grab(QRect(Place, ClientSize));
    EXPECT_EQ(shot.size(), ClientSize * S);
    std::string first;
    EXPECT_EQ(differences(shot, Pic1Origin, BuildCataloguePicture(), S, &first), 0) << "first at " << first;
    EXPECT_EQ(differences(shot, Pic2Origin, Picture(220, 220, Black), S, &first), 0) << "first at " << first;
    // Background, line and the resting link, all scaled.
    EXPECT_EQ(shot.pixel(476 * S, 100 * S) & 0xFFFFFFu, 0xC0C0C0u);
    EXPECT_EQ(shot.pixel(479 * S + S - 1, 232 * S + S - 1) & 0xFFFFFFu, 0u);
    const LinkLook look = linkLook(shot, S);
    EXPECT_GT(look.blue, 0);
    EXPECT_EQ(look.red, 0);
    const int textWidth = QFontMetrics(windowFace(LblsitoFontPixels, QFont::Normal))
                              .tightBoundingRect(QString::fromLatin1(SiteAddress))
                              .width();
    EXPECT_NEAR(look.width, textWidth * S, 3 * S);
}

// The parameter label of the window on Qt's offscreen platform, in this
// process, after a press at (x, y) of the catalogue: what the program's
// label must show at scale 1.
QImage offscreenParameterLabel(int x, int y)
{
    class NoOpener : public PageOpener {
    public:
        void open(const QString &, const QString &) override { }
    };
    Form1 form(std::make_unique<NoOpener>());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    auto *pic1 = form.findChild<ScreenPictureArea *>(QStringLiteral("Pic1"));
    auto *label = form.findChild<TextLabel *>(QStringLiteral("LblCxCy"));
    if (!pic1 || !label)
        return {};
    const QPoint local(x + formlayout::PictureBorder, y + formlayout::PictureBorder);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, pic1->mapTo(&form, local), pic1->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pic1, &event);
    }
    return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TYPED_TEST(WaylandTest, APressMarksAndLabelsThePointAndTheButtonDrawsItsJuliaSet)
{
    constexpr int S = TestFixture::Scale;
    // Before any press the label is a filled rectangle without text.
    const QImage before = this->shot().copy(QRect(ParameterLabel.topLeft() * S, ParameterLabel.size() * S));
    EXPECT_EQ(before.pixel(before.width() / 2, before.height() / 2) & 0xFFFFFFu, 0u);

    this->session->moveTo(this->at(Pic1Origin + QPoint(88, 88)));
    this->session->press();
    MemoryPictureArea marked(220, 220, Black, Black, BuildCataloguePicture());
    marked.PlotPoint(88, 88, Colour::compose(255, 255, 0));
    std::string first;
    EXPECT_TRUE(eventually([&] { return this->shows(Pic1Origin, marked.pixels(), &first); })) << "first at " << first;
    this->session->release();
    this->park();

    // The release leaves the square of side 0 at the press point.
    EXPECT_TRUE(eventually([&] { return this->shows(Pic1Origin, catalogueAfterClick(88, 88), &first); }))
        << "first at " << first;

    // "Cx= -0.400000", an empty line, "Cy= 0.400000 ", as the window draws it.
    const QImage label = this->shot().copy(QRect(ParameterLabel.topLeft() * S, ParameterLabel.size() * S));
    const QImage expected = offscreenParameterLabel(88, 88);
    ASSERT_FALSE(expected.isNull());
    if (S == 1) {
        EXPECT_EQ(label, expected);
    } else {
        // The same text, each pixel of it a block: the ink spans S times as much.
        auto inkWidth = [](const QImage &image) {
            int left = image.width(), right = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFFu) != 0u) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return right - left + 1;
        };
        EXPECT_NEAR(inkWidth(label), inkWidth(expected) * S, 2 * S);
    }

    this->session->click(this->at(CmdJuliaCentre));
    this->park();
    const Picture julia = juliaPictureForPress(88, 88);
    EXPECT_TRUE(eventually([&] { return this->shows(Pic2Origin, julia, &first); })) << "first at " << first;
    // The centre pixel of the Julia picture, as the compositor shows it: a
    // block of S x S screen pixels of (97, 32, 0).
    const QImage shown = this->shot();
    const QPoint centre = (Pic2Origin + QPoint(110, 110)) * S;
    for (int dy = 0; dy < S; ++dy)
        for (int dx = 0; dx < S; ++dx)
            EXPECT_EQ(shown.pixel(centre + QPoint(dx, dy)) & 0xFFFFFFu, 0x612000u) << dx << "," << dy;
    EXPECT_TRUE(eventually([&] { return this->window()->title == RestingTitle; }));
}

TYPED_TEST(WaylandTest, ADragShowsTheFrameAndTheReleaseTheSquare)
{
    this->session->moveTo(this->at(Pic1Origin + QPoint(100, 100)));
    this->session->press();
    for (int step = 1; step <= 5; ++step)
        this->session->moveTo(this->at(Pic1Origin + QPoint(100 + 10 * step, 100 + 4 * step)));
    MemoryPictureArea frame(220, 220, Black, Black, BuildCataloguePicture());
    frame.DrawFrame(100, 100, 150, 120, Black);
    std::string first;
    EXPECT_TRUE(eventually([&] { return this->shows(Pic1Origin, frame.pixels(), &first); })) << "first at " << first;

    // Released at (150, 120): a square of side 50, downwards.
    this->session->release();
    MemoryPictureArea square(220, 220, Black, Black, BuildCataloguePicture());
    square.DrawFrame(100, 100, 150, 150, Black);
    EXPECT_TRUE(eventually([&] { return this->shows(Pic1Origin, square.pixels(), &first); })) << "first at " << first;
}

TYPED_TEST(WaylandTest, AFocusChangeAMinimiseAndRestoreAndAResizeKeepTheDrawing)
{
    constexpr int S = TestFixture::Scale;
    const Picture julia = this->draw(88, 88);
    const Picture square = catalogueAfterClick(88, 88);
    auto bothKept = [&](int scale) {
        std::string first;
        EXPECT_TRUE(this->shows(Pic2Origin, julia, &first, scale)) << "Julia picture, first at " << first;
        EXPECT_TRUE(this->shows(Pic1Origin, square, &first, scale)) << "catalogue, first at " << first;
    };

    // Another window takes the focus and gives it back.
    this->other = this->launch(QStringLiteral("other"), OtherPlace);
    this->focus(this->other.pid);
    this->focus(this->program.pid);
    this->handled();
    bothKept(S);

    // Minimised (sway's scratchpad hides the window) and restored.
    ASSERT_TRUE(this->session->command(QStringLiteral("[pid=%1] move scratchpad").arg(this->program.pid)));
    ASSERT_TRUE(eventually([&] { return !this->window()->visible; }));
    ASSERT_TRUE(this->session->command(QStringLiteral("[pid=%1] scratchpad show").arg(this->program.pid)));
    ASSERT_TRUE(eventually([&] { return this->window()->visible; }));
    this->moveWindow(this->program.pid, Place);
    this->handled();
    bothKept(S);

    // Resized larger and back (sway keeps a floating window's centre in
    // place, so it is put back each time): more grey to the right and
    // below, the pictures kept.
    for (const QSize size : {QSize(700, 450), ClientSize}) {
        ASSERT_TRUE(this->session->command(QStringLiteral("[pid=%1] resize set width %2 px height %3 px")
                                               .arg(this->program.pid)
                                               .arg(size.width())
                                               .arg(size.height())));
        ASSERT_TRUE(eventually([&] { return this->window()->rect.size() == size; }));
        this->moveWindow(this->program.pid, Place);
        this->handled();
        bothKept(S);
        if (size != ClientSize) {
            const QImage larger = this->session->grab(QRect(Place, size));
            EXPECT_EQ(larger.pixel(650 * S, 420 * S) & 0xFFFFFFu, 0xC0C0C0u);
        }
    }
}

// A new output scale makes Qt draw the window anew, into a buffer at that
// scale; nothing covered the pictures, so they keep their drawings there.
TYPED_TEST(WaylandTest, ANewOutputScaleKeepsTheDrawingAtThatScale)
{
    constexpr int S = TestFixture::Scale;
    constexpr int NewScale = 3 - S;
    const Picture julia = this->draw(88, 88);
    ASSERT_TRUE(this->session->command(QStringLiteral("output HEADLESS-1 scale %1").arg(NewScale)));
    this->session->setLayoutSize(Layout * S / NewScale);
    this->moveWindow(this->program.pid, Place, NewScale);
    this->handled(NewScale);
    std::string first;
    EXPECT_TRUE(this->shows(Pic2Origin, julia, &first, NewScale)) << "Julia picture, first at " << first;
    EXPECT_TRUE(this->shows(Pic1Origin, catalogueAfterClick(88, 88), &first, NewScale))
        << "catalogue, first at " << first;
}

TYPED_TEST(WaylandTest, TheLinkLightsUpUnderThePointerAndAsksForItsPage)
{
    constexpr int S = TestFixture::Scale;
    // A stand-in opener that writes down its folder and arguments.
    const QString record = this->work->filePath(QStringLiteral("record.txt"));
    QFile script(this->bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" + record.toUtf8()
                 + ".tmp\"\nmv \"" + record.toUtf8() + ".tmp\" \"" + record.toUtf8() + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Over the link: red and bold, which is wider than the resting text.
    const LinkLook resting = linkLook(this->shot(), S);
    this->hover(OverLink);
    ASSERT_TRUE(eventually([&] { return linkLook(this->shot(), S).red > 0; }));
    // Straight out of the window, it stays lit.
    this->park();
    const LinkLook lit = linkLook(this->shot(), S);
    EXPECT_EQ(lit.blue, 0);
    EXPECT_GT(lit.width, resting.width);
    // Over the bare window, back to rest.
    this->hover(BareSurface);
    EXPECT_TRUE(eventually([&] {
        const LinkLook look = linkLook(this->shot(), S);
        return look.red == 0 && look.width == resting.width;
    }));

    this->session->click(this->at(OverLink));
    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(record); }));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QFileInfo(Program).canonicalPath());
    EXPECT_EQ(lines[1], QStringLiteral("1"));
    EXPECT_EQ(lines[2], QString::fromLatin1(PageAddress));
}

using WaylandScale1Test = WaylandTest<std::integral_constant<int, 1>>;

TEST_F(WaylandScale1Test, TheCaptionIsBusyDuringARunAndRestingAfterIt)
{
    TitleWatch watch(*sway, program.pid);
    session->click(at(Pic1Origin + QPoint(110, 110)));
    session->click(at(CmdJuliaCentre));
    ASSERT_TRUE(eventually([&] { return watch.titles().size() >= 2; })) << watch.titles().join(u'|').toStdString();
    EXPECT_EQ(watch.titles().mid(0, 2), (QStringList{BusyTitle, RestingTitle}));
    std::string first;
    EXPECT_TRUE(eventually([&] { return shows(Pic2Origin, juliaPictureForPress(110, 110), &first); }))
        << "first at " << first;
}

TEST_F(WaylandScale1Test, KeysMoveTheFocusToTheButtonAndPressIt)
{
    // The press puts the focus on the catalogue; two tabs reach the button.
    session->click(at(Pic1Origin + QPoint(165, 55)));
    park();
    session->pressKeys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    std::string first;
    EXPECT_TRUE(eventually([&] { return shows(Pic2Origin, juliaPictureForPress(165, 55), &first); }))
        << "first at " << first;
}

TEST_F(WaylandScale1Test, ClosingAfterADrawingAndAFocusChangeEndsTheProgramEveryTime)
{
    other = launch(QStringLiteral("other"), OtherPlace);
    constexpr int Runs = 30;
    for (int run = 0; run < Runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run > 0)
            program = launch(QStringLiteral("program-%1").arg(run), Place);
        draw(88, 88);
        focus(other.pid);
        focus(program.pid);
        ASSERT_TRUE(session->command(QStringLiteral("[pid=%1] kill").arg(program.pid)));
        ASSERT_TRUE(program.process->waitForFinished(1000)) << "still running a second after the close";
        EXPECT_EQ(program.process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process->exitCode(), 0);
        if (HasFailure())
            return;
    }
}

// cage shows one program, always maximised, and answers a request to leave
// that state with the maximised state again: the window refuses it once and
// then keeps it, so the program comes to rest instead of trading states with
// the compositor.
TEST(WaylandCageTest, AWindowSystemThatOnlyMaximisesGetsOneRefusalAndTheProgramRests)
{
    const auto work = workFolder();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // cage runs the program as its own user, who may not reach the build tree.
    const QString program = work->filePath(QStringLiteral("julia-catalogue"));
    ASSERT_TRUE(QFile::copy(Program, program));
    ASSERT_TRUE(QFile::setPermissions(
        program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    wlsession::CompositorProcess cage(QStringLiteral("cage"), wlsession::CompositorProcess::Ending::WithItsProgram);
    cage.start({QStringLiteral("--"), program}, environment);
    qint64 pid = 0;
    ASSERT_TRUE(eventually([&] {
        const QList<qint64> children = cage.children();
        pid = children.isEmpty() ? 0 : children.first();
        return pid != 0 && wlsession::cpuMilliseconds(pid) > 0;
    })) << cage.errorOutput().toStdString();

    // At rest: some half second in which the program takes under a tenth of
    // the processor. A refusal answered by a refusal keeps it near all of it.
    qint64 before = wlsession::cpuMilliseconds(pid);
    QElapsedTimer interval;
    interval.start();
    qint64 lastShare = -1; // per mille
    const bool rests = eventually(
        [&] {
            if (interval.elapsed() < 500)
                return false;
            const qint64 now = wlsession::cpuMilliseconds(pid);
            lastShare = (now - before) * 1000 / interval.elapsed();
            before = now;
            interval.restart();
            return now >= 0 && lastShare < 100;
        },
        15s);
    EXPECT_TRUE(rests) << "the program last took " << lastShare << " per mille of the processor";
    EXPECT_GE(wlsession::cpuMilliseconds(pid), 0) << "the program ended: " << cage.errorOutput().toStdString();
}

// Where the client area of the program's window begins in a grab of the
// compositor's screen: where the catalogue shows whole, but for weston's own
// pointer, which weston draws into its screen wherever the X pointer last
// was and which may lie over the catalogue: a pointer of at most 32 by 32.
std::optional<QPoint> findClientArea(const QImage &screen)
{
    constexpr int PointerPixels = 32 * 32;
    const Picture catalogue = BuildCataloguePicture();
    const QRgb corner = catalogue.at(0, 0).rgb();
    for (int y = 0; y + layout::ClientSize.height() <= screen.height(); ++y)
        for (int x = 0; x + layout::ClientSize.width() <= screen.width(); ++x) {
            const QPoint origin = QPoint(x, y) - layout::Pic1Origin;
            if ((screen.pixel(x, y) & 0xFFFFFFu) == corner
                && differences(screen, QPoint(x, y), catalogue) <= PointerPixels)
                return origin;
        }
    return std::nullopt;
}

// weston leaves the title bar to Qt, whose bar has a maximise button
// whatever the window's flags. A click on it maximises the window once; the
// window takes the state back once that frame is shown, and then rests, its
// client area where it was. The program's own traffic with the compositor
// (WAYLAND_DEBUG) shows each request and answer.
TEST(WaylandWestonTest, QtsOwnMaximiseButtonIsUndoneOnceAndTheProgramRests)
{
    const auto work = workFolder();
    // Larger than weston's window, so that the pointer can leave it.
    xsession::VirtualDisplay display(1280, 900);
    xsession::XSession x(QString::fromStdString(display.name()));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name()));
    wlsession::CompositorProcess weston(QStringLiteral("weston"), wlsession::CompositorProcess::Ending::Terminate);
    weston.start({QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                  QStringLiteral("--width=1200"), QStringLiteral("--height=850")},
                 environment);
    const auto output = x.waitForWindow(QStringLiteral("Weston"), 20s);
    ASSERT_TRUE(output.has_value()) << weston.errorOutput().toStdString();

    QProcess program;
    QProcessEnvironment programEnvironment
        = wlsession::waylandEnvironment(weston.waylandDisplay(), runtimeFolder(*work, QStringLiteral("program")));
    programEnvironment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    program.setProcessEnvironment(programEnvironment);
    const QString traffic = work->filePath(QStringLiteral("traffic.log"));
    program.setStandardErrorFile(traffic);
    program.start(Program, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    std::optional<QPoint> client;
    ASSERT_TRUE(eventually([&] { return (client = findClientArea(x.grab(*output))).has_value(); }, 20s));
    auto count = [&](const char *request) {
        QFile log(traffic);
        return log.open(QIODevice::ReadOnly) ? log.readAll().count(request) : -1;
    };
    EXPECT_EQ(count("set_maximized()"), 0);

    // Qt's maximise button, the middle one of three at the bar's right end.
    // The pointer comes to it from outside weston's window, whose pointer
    // moves only after the X pointer has entered it; the click follows once
    // the program has seen the pointer there.
    const QRect screen = x.geometry(*output);
    const QPoint button = screen.topLeft() + *client + QPoint(535, -16);
    const qsizetype motions = count(".motion(");
    x.moveTo(screen.right() + 10, screen.bottom() + 10);
    x.moveTo(button.x() - 2, button.y());
    x.moveTo(button.x(), button.y());
    ASSERT_TRUE(eventually([&] { return count(".motion(") > motions; }));
    x.click(button.x(), button.y());
    ASSERT_TRUE(eventually([&] { return count("unset_maximized()") >= 1; })) << "the maximise was not undone";
    const qint64 pid = program.processId();
    qint64 before = wlsession::cpuMilliseconds(pid);
    QElapsedTimer interval;
    interval.start();
    EXPECT_TRUE(eventually(
        [&] {
            if (interval.elapsed() < 500)
                return false;
            const qint64 now = wlsession::cpuMilliseconds(pid);
            const qint64 share = (now - before) * 1000 / interval.elapsed();
            before = now;
            interval.restart();
            return share < 100;
        },
        15s))
        << "the program does not come to rest";
    // "set_maximized()" is found in "unset_maximized()" too.
    EXPECT_EQ(count("set_maximized()") - count("unset_maximized()"), 1) << "one maximise request";
    EXPECT_EQ(count("unset_maximized()"), 1) << "one refusal";
    EXPECT_EQ(findClientArea(x.grab(*output)), client) << "the window is not back where it was";
    stopProgram(program);
}

} // namespace
} // namespace juliacatalogue::testing
