// The real julia-catalogue.exe under Wine on an X server with no window
// manager, driven as a person would: what the server shows, pixel for
// pixel, against the core's own pictures built for this machine.
#include "captionrecorder.h"
#include "winesession.h"

#include "buildsettings.h"
#include "catalogue.h"
#include "formtexts.h"
#include "juliapicture.h"
#include "parametermapping.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace juliacatalogue::winetest {

namespace {

using namespace std::chrono_literals;

constexpr int PictureSide = 220;
constexpr int Pic1Left = 2; // drawable regions, at 96 dpi
constexpr int Pic2Left = 250;
constexpr int PictureTop = 2;
constexpr int LblCxCyId = 104; // the controls' ids in the window
constexpr int lblsitoId = 107;
const QPoint ButtonCentre(524, 36);
const QPoint LinkCentre(296, 320);

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);
const QString WinCtl = QStringLiteral(JULIA_CATALOGUE_WINCTL);

QRgb rgbOf(Colour c)
{
    return qRgb(c.red(), c.green(), c.blue());
}

// How many pixels of `picture`, each a scale x scale block, differ from what
// the grab shows from (left, top) on; a block counts once.
int differences(const QImage &grab, int left, int top, const Picture &picture, int scale = 1)
{
    int count = 0;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y) {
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

Picture blackPicture()
{
    return Picture(PictureSide, PictureSide, Black);
}

} // namespace

class WineWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new WineSession(); }
    static void TearDownTestSuite()
    {
        delete s_session;
        s_session = nullptr;
    }

    void TearDown() override
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            session().x().closeWindow(m_window);
            if (!m_process->waitForFinished(15'000))
                m_process->kill();
            m_process->waitForFinished();
        }
    }

    WineSession &session() { return *s_session; }

    // The program started, once its window shows at rest and has painted.
    void startProgram(int scale = 1)
    {
        m_scale = scale;
        m_process = session().start(Program);
        const auto window = session().x().waitForWindow(QString::fromUtf8(formtexts::RestingCaptionPrefix), 60s);
        ASSERT_TRUE(window.has_value()) << "no window at rest";
        m_window = *window;
        // Painted: the grey beside the pictures.
        const bool painted = QTest::qWaitFor([&] {
            const QImage shown = grab();
            return !shown.isNull() && shown.width() > 476 * scale
                && (shown.pixel(476 * scale, 100 * scale) & 0xFFFFFFu) == 0xC0C0C0u;
        }, 20'000);
        ASSERT_TRUE(painted) << "the window does not paint";
    }

    QImage grab() { return session().x().grab(m_window); }

    // With JULIA_CATALOGUE_SCREENSHOTS naming a folder: what the window shows
    // now, as a person would look at it.
    void keepScreenshot(const char *name)
    {
        const QString folder = qEnvironmentVariable("JULIA_CATALOGUE_SCREENSHOTS");
        if (!folder.isEmpty())
            grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }

    // A left click at a client point (pixels at 96 dpi), in the middle of its block.
    void click(QPoint client)
    {
        const QRect at = session().x().geometry(m_window);
        session().x().click(at.x() + client.x() * m_scale + m_scale / 2, at.y() + client.y() * m_scale + m_scale / 2);
    }

    // Waits until Pic2 shows `expected`; the differences left after that.
    int waitForPic2(const Picture &expected)
    {
        int left = -1;
        static_cast<void>(QTest::qWaitFor([&] {
            left = differences(grab(), Pic2Left * m_scale, PictureTop * m_scale, expected, m_scale);
            return left == 0;
        }, 20'000));
        return left;
    }

    std::string controlText(int id)
    {
        return session().run(WinCtl, {QStringLiteral("text"), QString::number(id)}).toStdString();
    }

    int endedStatus()
    {
        if (!m_process->waitForFinished(20'000))
            return -1;
        return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -2;
    }

    static inline WineSession *s_session = nullptr;
    std::unique_ptr<QProcess> m_process;
    xsession::XSession::WindowId m_window = 0;
    int m_scale = 1;
};

TEST_F(WineWindow, StartsAtRestWithTheCatalogueAndABlackJuliaPicture)
{
    startProgram();
    EXPECT_EQ(session().x().title(m_window).toStdString(), formtexts::restingCaption());
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(572, 334));
    const QImage shown = grab();
    EXPECT_EQ(differences(shown, Pic1Left, PictureTop, BuildCataloguePicture()), 0);
    EXPECT_EQ(differences(shown, Pic2Left, PictureTop, blackPicture()), 0);
    // LblCxCy: a filled rectangle in the button-text colour, no text yet.
    EXPECT_EQ(differences(shown, 480, 176, Picture(89, 45, Black)), 0);
    EXPECT_EQ(controlText(LblCxCyId), "");
    EXPECT_EQ(controlText(lblsitoId), SiteAddress);
}

TEST_F(WineWindow, PressAndButtonDrawTheJuliaSetWithTheBusyCaptionMeanwhile)
{
    startProgram();
    CaptionRecorder recorder(session().displayName());
    click({Pic1Left + 88, PictureTop + 88});
    const Parameter c = ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f);
    const std::string label = ParameterText(c.Cx, c.Cy, ".");
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlText(LblCxCyId) == label; }, 10'000)) << controlText(LblCxCyId);
    // The click without movement leaves the square of side 0: one black pixel.
    Picture marked = BuildCataloguePicture();
    marked.set(88, 88, Black);
    EXPECT_TRUE(QTest::qWaitFor([&] { return differences(grab(), Pic1Left, PictureTop, marked) == 0; }, 10'000));

    click(ButtonCentre);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.captions(m_window).size() >= 2; }, 10'000));
    const std::vector<std::string> expected{formtexts::BusyCaption, formtexts::restingCaption()};
    EXPECT_EQ(recorder.captions(m_window), expected);
    keepScreenshot("drawn");
    EXPECT_EQ(session().x().title(m_window).toStdString(), formtexts::restingCaption());
}

TEST_F(WineWindow, TheLinkAsksTheShellForThePage)
{
    startProgram();
    QFile::remove(session().openedFile());
    click(LinkCentre);
    QFile opened(session().openedFile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, 20'000));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll().toStdString(), std::string(PageAddress) + "\n");
}

TEST_F(WineWindow, MinimiseAndRestoreLeavePic2Black)
{
    startProgram();
    click({Pic1Left + 88, PictureTop + 88});
    click(ButtonCentre);
    ASSERT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("minimise-restore")}).toStdString(), "");
    EXPECT_EQ(waitForPic2(blackPicture()), 0);
    // Pic1 is painted afresh too: the catalogue without the click's mark.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return differences(grab(), Pic1Left, PictureTop, BuildCataloguePicture()) == 0; }, 10'000));
}

TEST_F(WineWindow, AltF4EndsTheProgramWithStatusZero)
{
    startProgram();
    session().x().focusWindow(m_window);
    QTest::qWait(200);
    session().x().pressKeyWith("Alt_L", "F4");
    EXPECT_EQ(endedStatus(), 0);
}

TEST_F(WineWindow, TheCloseButtonEndsTheProgramWithStatusZero)
{
    startProgram();
    session().x().closeWindow(m_window);
    EXPECT_EQ(endedStatus(), 0);
}

TEST_F(WineWindow, AtTwiceTheScaleEveryPicturePixelIsATwoByTwoBlock)
{
    session().setLogPixels(192);
    startProgram(2);
    session().setLogPixels(96);
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(2 * 572, 2 * 334));
    EXPECT_EQ(differences(grab(), 2 * Pic1Left, 2 * PictureTop, BuildCataloguePicture(), 2), 0);
    click({Pic1Left + 88, PictureTop + 88});
    click(ButtonCentre);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
    keepScreenshot("drawn-200");
}

} // namespace juliacatalogue::winetest

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
