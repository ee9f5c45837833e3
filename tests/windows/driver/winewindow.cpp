/*
 * Drives the real program from outside and reads back what it shows. X calls move the pointer,
 * click and grab the window, while WinCtl, run in the same session, answers what pixels cannot
 * tell, such as a control's text. A test calls startProgram() first, because it sets the process,
 * window and scale that the other methods read. Positions are client pixels at scale 1 and are
 * multiplied by the scale on their way to the screen. Pictures are checked by grabbing again and
 * again until one matches or the time runs out.
 */
#include "winewindow.h"

#include "formtexts.h"

#include <QTest>

#include <chrono>

namespace juliacatalogue::winetest {

namespace {

using namespace std::chrono_literals;

// Set before the first test and deleted after the last; session() may be called only in between,
// as it dereferences this unchecked.
WineSession *g_session = nullptr;

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);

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

int differences(const QImage &grab, int left, int top, const Picture &picture, int scale)
{
    // A grab too small to hold the picture, a null one included, counts as wholly different, so it
    // cannot pass for a match and pixel() is not asked beyond its edges.
    if (grab.width() < left + scale * picture.width || grab.height() < top + scale * picture.height)
        return picture.width * picture.height;
    int count = 0;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y) {
            // A picture pixel counts once, however much of its block differs. With left 10 and
            // scale 2, x = 3 covers columns 16 and 17. The masks leave alpha out.
            bool same = true;
            for (int dx = 0; dx < scale; ++dx)
                for (int dy = 0; dy < scale; ++dy)
                    same = same
                        && (grab.pixel(left + scale * x + dx, top + scale * y + dy) & 0xFFFFFFu)
                            == (rgbOf(picture.at(x, y)) & 0xFFFFFFu);
            count += same ? 0 : 1;
        }
    return count;
}

void WineWindowTest::TearDown()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        session().x().closeWindow(m_window);
        if (!m_process->waitForFinished(15'000))
            m_process->kill();
        // Also collects the process after kill(), so that it is gone before the next test starts.
        m_process->waitForFinished();
    }
}

void WineWindowTest::startProgram(int scale)
{
    m_scale = scale;
    // The pointer away from where the window will be, as a person's hand
    // before the program starts: no event reaches it before the first step.
    session().x().moveTo(1500, 950);
    m_process = session().start(Program);
    const auto window = session().x().waitForWindow(QString::fromUtf8(formtexts::RestingCaptionPrefix), 60s);
    ASSERT_TRUE(window.has_value()) << "no window at rest";
    m_window = *window;
    // Painted, every control: the grey beside the pictures, the button's
    // face below its caption, the parameter label's fill and the link's text.
    const auto shows = [&](const QImage &shown, int x, int y, QRgb rgb) {
        return (shown.pixel(x * scale, y * scale) & 0xFFFFFFu) == (rgb & 0xFFFFFFu);
    };
    const bool painted = QTest::qWaitFor([&] {
        const QImage shown = grab();
        if (shown.isNull() || shown.width() < 572 * scale || shown.height() < 334 * scale)
            return false;
        // Where the letters' pixels fall depends on the font, so one pure blue pixel anywhere in
        // the link's rectangle is enough.
        bool linkText = false;
        for (int x = 192; x < 401 && !linkText; ++x)
            for (int y = 312; y < 329 && !linkText; ++y)
                linkText = shows(shown, x, y, qRgb(0, 0, 255));
        return shows(shown, 476, 100, qRgb(192, 192, 192)) && shows(shown, 486, 68, qRgb(255, 128, 0))
            && shows(shown, 482, 218, qRgb(0, 0, 0)) && linkText;
    }, 20'000);
    ASSERT_TRUE(painted) << "the window does not paint";
}

QImage WineWindowTest::grab()
{
    return session().x().grab(m_window);
}

void WineWindowTest::keepScreenshot(const char *name)
{
    const QString folder = qEnvironmentVariable("JULIA_CATALOGUE_SCREENSHOTS");
    // The folder must exist already, as save() makes none.
    if (!folder.isEmpty())
        grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

QPoint WineWindowTest::root(QPoint client)
{
    const QRect at = session().x().geometry(m_window);
    // Half the scale aims inside the pixel's block: at scale 2, with the window at (100, 50),
    // client (88, 90) becomes (277, 231). At scale 1 it adds 0.
    return {at.x() + client.x() * m_scale + m_scale / 2, at.y() + client.y() * m_scale + m_scale / 2};
}

void WineWindowTest::click(QPoint client)
{
    const QPoint at = root(client);
    session().x().click(at.x(), at.y());
}

int WineWindowTest::waitForPic1(const Picture &expected)
{
    int left = -1;
    // The wait's own result can go, since left tells the same: 0 for a match, otherwise the count
    // from the last grab.
    static_cast<void>(QTest::qWaitFor([&] {
        left = differences(grab(), Pic1Left * m_scale, PictureTop * m_scale, expected, m_scale);
        return left == 0;
    }, 10'000));
    return left;
}

int WineWindowTest::waitForPic2(const Picture &expected)
{
    int left = -1;
    static_cast<void>(QTest::qWaitFor([&] {
        left = differences(grab(), Pic2Left * m_scale, PictureTop * m_scale, expected, m_scale);
        return left == 0;
    }, 20'000));
    return left;
}

std::string WineWindowTest::controlText(int id)
{
    return session().run(WinCtl, {QStringLiteral("text"), QString::number(id)}).toStdString();
}

int WineWindowTest::focusedControl()
{
    // 0 means no control has the focus; output that is not a number gives 0 too.
    return session().run(WinCtl, {QStringLiteral("focus")}).toInt();
}

int WineWindowTest::endedStatus()
{
    // -1 stands for still running after 20 seconds and -2 for a crash, so neither can be taken for
    // status 0.
    if (!m_process->waitForFinished(20'000))
        return -1;
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -2;
}

} // namespace juliacatalogue::winetest
