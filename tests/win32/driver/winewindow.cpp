/*
 * Starts a Windows program in the one shared Wine session and judges its window by the pixels it
 * shows. startProgram finds the window and waits for its first full paint; the m_window and m_dpi
 * set on the way are what the later grabs, clicks and picture waits work from. Positions and
 * pictures are given in pixels at 96 dpi and scaled here to the screen's. The text and focus of
 * controls come instead from a helper program run inside the session.
 */
#include "winewindow.h"

#include "formtexts.h"

#include <QTest>

#include <algorithm>
#include <chrono>

namespace juliacatalogue::winetest {

namespace {

using namespace std::chrono_literals;

// Owned here from the environment's SetUp to its TearDown; session() may be called only in
// between.
WineSession *g_session = nullptr;

QRgb rgbOf(Colour c)
{
    return qRgb(c.red(), c.green(), c.blue());
}

} // namespace

WineSession &session()
{
    return *g_session;
}

void WineSessionEnvironment::SetUp()
{
    g_session = new WineSession();
}

void WineSessionEnvironment::TearDown()
{
    delete g_session;
    g_session = nullptr;
}

// Adding 48, half of 96, makes a half round up for lengths of zero or more: 1 pixel at 144 dpi
// gives (144 + 48) / 96 = 2, and 220 give 330.
int scaledTo(int pixels, int dpi)
{
    return (pixels * dpi + 48) / 96;
}

int differences(const QImage &grab, int left, int top, const Picture &picture, int dpi)
{
    const int width = scaledTo(picture.width, dpi);
    const int height = scaledTo(picture.height, dpi);
    // A grab too small to hold the picture, a null one included, counts as wholly different, and
    // pixel() below stays inside the image.
    if (grab.width() < left + width || grab.height() < top + height)
        return width * height;
    // The picture pixels whose blocks the screen pixel s touches, on one
    // axis: the block of p is [p * dpi / 96, (p + 1) * dpi / 96).
    const auto first = [dpi](int s) { return s * 96 / dpi; };
    // The - 1 keeps the range's open end out. At 144 dpi screen pixel 0 touches picture pixel 0
    // alone, pixel 1 touches 0 and 1 (96 / 144 = 0, 191 / 144 = 1), and pixel 2 touches 1 alone.
    const auto last = [dpi](int s) { return ((s + 1) * 96 - 1) / dpi; };
    int count = 0;
    for (int sx = 0; sx < width; ++sx)
        for (int sy = 0; sy < height; ++sy) {
            const QRgb shown = grab.pixel(left + sx, top + sy) & 0xFFFFFFu;
            bool matches = false;
            for (int x = first(sx); x <= std::min(last(sx), picture.width - 1) && !matches; ++x)
                for (int y = first(sy); y <= std::min(last(sy), picture.height - 1) && !matches; ++y)
                    matches = shown == (rgbOf(picture.at(x, y)) & 0xFFFFFFu);
            count += matches ? 0 : 1;
        }
    return count;
}

void WineWindowTest::TearDown()
{
    // Asked to close first and killed only after 15 seconds; the last wait lets a killed process
    // end before the next test uses the same session.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        session().x().closeWindow(m_window);
        if (!m_process->waitForFinished(15'000))
            m_process->kill();
        m_process->waitForFinished();
    }
}

void WineWindowTest::startProgram(int dpi, const QString &program)
{
    // The pointer away from where the window will be, as a person's hand
    // before the program starts: no event reaches it before the first step.
    session().x().moveTo(1500, 950);
    m_process = session().start(program);
    const auto window = session().x().waitForWindow(QString::fromUtf8(formtexts::RestingCaptionPrefix), 60s);
    // ASSERT_TRUE leaves this function only: the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(window.has_value()) << "no window at rest";
    m_window = *window;
    waitUntilPainted(dpi);
}

void WineWindowTest::waitUntilPainted(int dpi)
{
    // Kept for root() and the picture waits, which scale by it: a stale value would send them to
    // the wrong pixels.
    m_dpi = dpi;
    // Painted, every control: the grey beside the pictures, the button's
    // face below its caption, the parameter label's fill and the link's text.
    const auto at = [dpi](int pixels) { return pixels * dpi / 96; };
    const auto shows = [&](const QImage &shown, int x, int y, QRgb rgb) {
        return (shown.pixel(at(x), at(y)) & 0xFFFFFFu) == (rgb & 0xFFFFFFu);
    };
    const bool painted = QTest::qWaitFor(
        [&] {
            const QImage shown = grab();
            // The points read below must lie inside the image, so a window short of its size, 858
            // x 501 at 144 dpi, counts as unpainted.
            if (shown.isNull() || shown.width() < scaledTo(572, dpi) || shown.height() < scaledTo(334, dpi))
                return false;
            // One pure blue pixel anywhere in the link's area is enough, as no single point is
            // sure to lie on a letter.
            bool linkText = false;
            for (int x = 192; x < 401 && !linkText; ++x)
                for (int y = 312; y < 329 && !linkText; ++y)
                    linkText = shows(shown, x, y, qRgb(0, 0, 255));
            return shows(shown, 476, 100, qRgb(192, 192, 192)) && shows(shown, 486, 68, qRgb(255, 128, 0))
                && shows(shown, 482, 218, qRgb(0, 0, 0)) && linkText;
        },
        EventWaitMs);
    ASSERT_TRUE(painted) << "the window does not paint";
}

QImage WineWindowTest::grab()
{
    return session().x().grab(m_window);
}

void WineWindowTest::keepScreenshot(const char *name)
{
    const QString folder = qEnvironmentVariable("JULIA_CATALOGUE_SCREENSHOTS");
    if (!folder.isEmpty())
        grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Client point 1 at 144 dpi gives 3 * 144 / 192 = 2, inside its block from 1.5 to 3; plain scaling
// would give 1, a pixel shared with point 0.
QPoint WineWindowTest::root(QPoint client)
{
    const QRect at = session().x().geometry(m_window);
    // The screen pixel of the block's middle, inside the block at any scale.
    return {at.x() + (2 * client.x() + 1) * m_dpi / 192, at.y() + (2 * client.y() + 1) * m_dpi / 192};
}

void WineWindowTest::click(QPoint client)
{
    const QPoint at = root(client);
    session().x().click(at.x(), at.y());
}

int WineWindowTest::waitForPic1(const Picture &expected)
{
    // Holds the latest count, 0 on a match or what still differed when time ran out, so the wait's
    // own result can be dropped.
    int left = -1;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            left = differences(grab(), scaledTo(Pic1Left, m_dpi), scaledTo(PictureTop, m_dpi), expected, m_dpi);
            return left == 0;
        },
        EventWaitMs));
    return left;
}

int WineWindowTest::waitForPic2(const Picture &expected)
{
    int left = -1;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            left = differences(grab(), scaledTo(Pic2Left, m_dpi), scaledTo(PictureTop, m_dpi), expected, m_dpi);
            return left == 0;
        },
        EventWaitMs));
    return left;
}

std::string WineWindowTest::controlText(int id)
{
    return session().run(WinCtl, {QStringLiteral("text"), QString::number(id)}).toStdString();
}

int WineWindowTest::focusedControl()
{
    // toInt() gives 0 for output that is no number, the same as the 0 printed when no control has
    // the focus.
    return session().run(WinCtl, {QStringLiteral("focus")}).toInt();
}

int WineWindowTest::endedStatus()
{
    // The program's own exit codes are not negative, so -1 (the wait failed, as when it still runs
    // after 20 seconds) and -2 (a crash) stand apart from them.
    if (!m_process->waitForFinished(20'000))
        return -1;
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -2;
}

} // namespace juliacatalogue::winetest
