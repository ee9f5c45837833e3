// The real julia-catalogue.exe under Wine on an X server with no window
// manager, driven as a person would: what the server shows, pixel for
// pixel, against the core's own pictures built for this machine.
#include "captionrecorder.h"
#include "winewindow.h"

#include "buildsettings.h"
#include "catalogue.h"
#include "formtexts.h"
#include "juliapicture.h"
#include "parametermapping.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace juliacatalogue::winetest {

namespace {

Picture blackPicture()
{
    return Picture(PictureSide, PictureSide, Black);
}

// How many pixels of a client rectangle show `rgb`.
int pixelsOf(const QImage &shown, const QRect &rect, QRgb rgb)
{
    int count = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            count += (shown.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(WineWindowTest, StartsAtRestWithTheCatalogueAndABlackJuliaPicture)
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

TEST_F(WineWindowTest, PressAndButtonDrawTheJuliaSetWithTheBusyCaptionMeanwhile)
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

TEST_F(WineWindowTest, TheLinkAsksTheShellForThePage)
{
    startProgram();
    QFile::remove(session().openedFile());
    click(LinkCentre);
    QFile opened(session().openedFile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, 20'000));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll().toStdString(), std::string(PageAddress) + "\n");
    // The shell ran the opener in the folder it was given: the program's
    // own, not the one it was started from.
    QFile folder(session().openedFile() + QStringLiteral(".folder"));
    ASSERT_TRUE(folder.open(QIODevice::ReadOnly));
    const QString programFolder = QFileInfo(QStringLiteral(JULIA_CATALOGUE_PROGRAM)).absolutePath();
    ASSERT_NE(QDir::currentPath(), programFolder);
    EXPECT_EQ(QString::fromUtf8(folder.readAll()).trimmed(), programFolder);
}

TEST_F(WineWindowTest, TheLinkLightsUpUnderTheMouseAndRestsOverTheBareWindow)
{
    startProgram();
    const QRect link(192, 312, 209, 17);
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
    EXPECT_GT(pixelsOf(grab(), link, blue), 20);
    EXPECT_EQ(pixelsOf(grab(), link, red), 0);
    const QPoint over = root(LinkCentre);
    session().x().moveTo(over.x(), over.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(grab(), link, red) > 20; }, 5'000));
    EXPECT_EQ(pixelsOf(grab(), link, blue), 0);
    // Bold: the same text takes more pixels.
    const QPoint bare = root({450, 320});
    const int boldRed = pixelsOf(grab(), link, red);
    session().x().moveTo(bare.x(), bare.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(grab(), link, blue) > 20; }, 5'000));
    EXPECT_EQ(pixelsOf(grab(), link, red), 0);
    EXPECT_LT(pixelsOf(grab(), link, blue), boldRed);
}

TEST_F(WineWindowTest, TheButtonIsOrangeWithItsCaptionInTheButtonTextColour)
{
    startProgram();
    const QImage shown = grab();
    const QRect face(484, 4, 81, 65); // inside the raised edge
    // The scheme's button-text colour under Wine's default scheme: black.
    const int orange = pixelsOf(shown, face, qRgb(255, 128, 0));
    const int text = pixelsOf(shown, face, qRgb(0, 0, 0));
    EXPECT_GT(orange, face.width() * face.height() / 2);
    EXPECT_GT(text, 100);
}

// The explanation, broken at spaces within 473 pixels in DejaVu Sans (what
// Wine shows for every face here): five lines, each from the label's left
// edge, the last one shorter, all inside the label's 73 pixels.
TEST_F(WineWindowTest, TheExplanationShowsInFiveLeftAlignedLines)
{
    startProgram();
    const QImage shown = grab();
    const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 96; };
    struct Band {
        int top, bottom, left, right;
    };
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 233; y < 232 + 73; ++y) { // below Line2
        int left = -1, right = -1;
        for (int x = 8; x < 8 + 473; ++x)
            if (dark(x, y)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left >= 0 && !inBand)
            bands.push_back({y, y, left, right});
        if (left >= 0) {
            bands.back().bottom = y;
            bands.back().left = std::min(bands.back().left, left);
            bands.back().right = std::max(bands.back().right, right);
        }
        inBand = left >= 0;
    }
    ASSERT_EQ(bands.size(), 5u);
    for (const Band &band : bands)
        EXPECT_LE(band.left, 10) << "a line from y = " << band.top;
    EXPECT_LT(bands.back().right, bands.front().right);
    // Nothing below the label.
    for (int x = 8; x < 8 + 473; ++x)
        ASSERT_FALSE(dark(x, 305)) << x;
}

TEST_F(WineWindowTest, MinimiseAndRestoreLeavePic2Black)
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

TEST_F(WineWindowTest, TheFrameResizesAndMinimisesButNeverMaximisesTheProgramHasItsIconAndVersion)
{
    startProgram();
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("maximise")}).toStdString(),
              "resizable=1 minimise=1 maximise=0 menu-maximise-enabled=0 maximised=0");
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(572, 334));
    // The program's icon: one 16 x 16 image of 16 colours, 4 bits a pixel.
    const QString program = QStringLiteral("Z:") + QString::fromUtf8(JULIA_CATALOGUE_PROGRAM).replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("icon"), program}).toStdString(), "16x16 16 4;");
    // Its VERSIONINFO: the program's version.
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("version"), program}).toStdString(),
              std::string(ProgramVersion) + ".0 " + ProgramVersion);
}

TEST_F(WineWindowTest, TheKeyboardWalkShowsWhereTheFocusIs)
{
    startProgram();
    session().x().focusWindow(m_window);
    EXPECT_EQ(focusedControl(), Pic1Id);
    // No mark before the keyboard moves the focus: Pic1's border as drawn.
    const QImage before = grab();
    session().x().pressKey("Tab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == Pic2Id; }, 5'000));
    // The dotted mark runs round Pic2's edge, over its border; the picture
    // inside stays black.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QImage after = grab();
        int changed = 0;
        for (int x = 248; x < 472; ++x)
            changed += (after.pixel(x, 0) != before.pixel(x, 0)) ? 1 : 0;
        return changed > 50;
    }, 5'000));
    EXPECT_EQ(differences(grab(), Pic2Left, PictureTop, blackPicture()), 0);
    keepScreenshot("focus-pic2");
    for (const int next : {CmdJuliaId, lblsitoId, Pic1Id}) {
        session().x().pressKey("Tab");
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == next; }, 5'000)) << next;
    }
    session().x().pressKeyWith("Shift_L", "Tab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == lblsitoId; }, 5'000));
    keepScreenshot("focus-link");
}

TEST_F(WineWindowTest, AltF4EndsTheProgramWithStatusZero)
{
    startProgram();
    session().x().focusWindow(m_window);
    QTest::qWait(200);
    session().x().pressKeyWith("Alt_L", "F4");
    EXPECT_EQ(endedStatus(), 0);
}

TEST_F(WineWindowTest, TheCloseButtonEndsTheProgramWithStatusZero)
{
    startProgram();
    session().x().closeWindow(m_window);
    EXPECT_EQ(endedStatus(), 0);
}

TEST_F(WineWindowTest, AtTwiceTheScaleEveryPicturePixelIsATwoByTwoBlock)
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
    ::testing::AddGlobalTestEnvironment(new juliacatalogue::winetest::WineSessionEnvironment);
    return RUN_ALL_TESTS();
}
