// The real julia-catalogue.exe under Wine on an X server with no window
// manager, driven as a person would: what the server shows, pixel for
// pixel, against the core's own pictures built for this machine.
#include "captionpictures.h"
#include "captionrecorder.h"
#include "winewindow.h"
#include "xrequests.h"

#include "buildsettings.h"
#include "catalogue.h"
#include "juliapicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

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

// The caption at rest: the program's name and where it comes from, written out.
std::string restingCaption()
{
    return std::string("Cataloga gli insiemi di Julia - dal sito ") + SiteAddress;
}

TEST_F(WineWindowTest, StartsAtRestWithTheCatalogueAndABlackJuliaPicture)
{
    startProgram();
    EXPECT_EQ(session().x().title(m_window).toStdString(), restingCaption());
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
    CaptionPictures pictures(session());
    click({Pic1Left + 88, PictureTop + 88});
    // c = (88 - 110) / 55 * (1, -1): the label's two lines, the second
    // padded to its field.
    const std::string label = "Cx= -0.400000\r\rCy= 0.400000 ";
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlText(LblCxCyId) == label; }, EventWaitMs))
        << controlText(LblCxCyId);
    // The click without movement leaves the square of side 0: one black pixel.
    Picture marked = BuildCataloguePicture();
    marked.set(88, 88, Black);
    EXPECT_TRUE(QTest::qWaitFor([&] { return differences(grab(), Pic1Left, PictureTop, marked) == 0; }, EventWaitMs));

    click(CmdJuliaCentre);
    const Picture julia = testing::juliaPictureForPress(88.0f, 88.0f);
    EXPECT_EQ(waitForPic2(julia), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.captions(m_window).size() >= 2; }, EventWaitMs));
    const std::vector<std::string> expected{"Attendere prego...", restingCaption()};
    EXPECT_EQ(recorder.captions(m_window), expected);
    keepScreenshot("drawn");
    EXPECT_EQ(session().x().title(m_window).toStdString(), restingCaption());
    // The busy caption while Pic2 still shows the black of before, the one
    // at rest once it shows the whole picture.
    const std::vector<CaptionPictures::Caption> set = pictures.captions();
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].text, "Attendere prego...");
    EXPECT_EQ(set[0].pic2, Pic2Pixels(static_cast<std::size_t>(PictureSide) * PictureSide, 0u));
    Pic2Pixels whole;
    for (int y = 0; y < PictureSide; ++y)
        for (int x = 0; x < PictureSide; ++x)
            whole.push_back(julia.at(x, y).rgb());
    EXPECT_EQ(set[1].text, restingCaption());
    EXPECT_TRUE(set[1].pic2 == whole) << "the caption at rest came before Pic2 showed the whole picture";
}

TEST_F(WineWindowTest, TheLinkAsksTheShellForThePage)
{
    startProgram();
    QFile::remove(session().openedFile());
    QFile::remove(session().openedFile() + QStringLiteral(".folder"));
    click(LinkCentre);
    QFile opened(session().openedFile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, EventWaitMs));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll().toStdString(), std::string(PageAddress) + "\n");
    // The shell ran the opener in the folder it was given: the program's
    // own, not the one it was started from.
    QFile folder(session().openedFile() + QStringLiteral(".folder"));
    // Written by the opener after the address.
    EXPECT_TRUE(QTest::qWaitFor([&] { return folder.exists() && folder.size() > 0; }, EventWaitMs));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(grab(), link, red) > 20; }, EventWaitMs));
    EXPECT_EQ(pixelsOf(grab(), link, blue), 0);
    // Bold: the same text takes more pixels.
    const QPoint bare = root({450, 320});
    const int boldRed = pixelsOf(grab(), link, red);
    session().x().moveTo(bare.x(), bare.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(grab(), link, blue) > 20; }, EventWaitMs));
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
    click(CmdJuliaCentre);
    ASSERT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("minimise-restore")}).toStdString(), "");
    EXPECT_EQ(waitForPic2(blackPicture()), 0);
    // Pic1 is painted afresh too: the catalogue without the click's mark.
    EXPECT_TRUE(QTest::qWaitFor([&] { return differences(grab(), Pic1Left, PictureTop, BuildCataloguePicture()) == 0; },
                                EventWaitMs));
}

TEST_F(WineWindowTest, TheFrameResizesAndMinimisesButNeverMaximisesTheProgramHasItsVersion)
{
    startProgram();
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("maximise")}).toStdString(),
              "resizable=1 minimise=1 maximise=0 menu-maximise-enabled=0 maximised=0");
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(572, 334));
    // Maximised by a tool, past the missing maximise box: taken back.
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("show-maximised")}).toStdString(), "maximised=0 572x334");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return session().x().geometry(m_window).size() == QSize(572, 334); }, EventWaitMs));
    const QString program = QStringLiteral("Z:")
        + QString::fromUtf8(JULIA_CATALOGUE_PROGRAM).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Its VERSIONINFO: the program's version, and its own name as the maker's.
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("version"), program}).toStdString(),
              std::string(ProgramVersion) + ".0 " + ProgramVersion + " Cataloga gli insiemi di Julia");
}

TEST_F(WineWindowTest, TheKeyboardWalkShowsWhereTheFocusIs)
{
    startProgram();
    session().x().focusWindow(m_window);
    EXPECT_EQ(focusedControl(), Pic1Id);
    // No mark before the keyboard moves the focus: Pic1's border as drawn.
    const QImage before = grab();
    session().x().pressKey("Tab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == Pic2Id; }, EventWaitMs));
    // The dotted mark runs round Pic2's edge, over its border; the picture
    // inside stays black.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage after = grab();
            int changed = 0;
            for (int x = 248; x < 472; ++x)
                changed += (after.pixel(x, 0) != before.pixel(x, 0)) ? 1 : 0;
            return changed > 50;
        },
        EventWaitMs));
    EXPECT_EQ(differences(grab(), Pic2Left, PictureTop, blackPicture()), 0);
    keepScreenshot("focus-pic2");
    for (const int next : {CmdJuliaId, lblsitoId, Pic1Id}) {
        session().x().pressKey("Tab");
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == next; }, EventWaitMs)) << next;
    }
    session().x().pressKeyWith("Shift_L", "Tab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == lblsitoId; }, EventWaitMs));
    keepScreenshot("focus-link");
}

// The button's dotted focus mark, 4 pixels in from its outer side: how many
// pixels of its top and bottom lines are not the button's orange face.
int buttonMarkPixels(const QImage &shown)
{
    // CmdJulia (480, 0, 89, 73): the mark's lines are rows 4 and 68, from
    // column 484 to 564; the ends are left out, where the edge is near.
    int marked = 0;
    for (int x = 488; x <= 560; ++x)
        for (const int y : {4, 68})
            marked += (shown.pixel(x, y) & 0xFFFFFFu) == 0xFF8000u ? 0 : 1;
    return marked;
}

TEST_F(WineWindowTest, TheButtonShowsItsFocusMarkAfterTheKeyboardNotAfterTheMouse)
{
    startProgram();
    session().x().focusWindow(m_window);
    click(CmdJuliaCentre);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == CmdJuliaId; }, EventWaitMs));
    // The click drew (no press yet: the picture of c = 0); the button has
    // painted itself released since.
    ASSERT_EQ(waitForPic2(testing::juliaPictureForPress(std::nullopt, std::nullopt)), 0);
    QTest::qWait(300);
    EXPECT_EQ(buttonMarkPixels(grab()), 0) << "a focus mark after a mouse click";
    // Away and back with the keyboard: now the mark shows, every other pixel.
    session().x().pressKey("Tab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == lblsitoId; }, EventWaitMs));
    session().x().pressKeyWith("Shift_L", "Tab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedControl() == CmdJuliaId; }, EventWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttonMarkPixels(grab()) > 60; }, EventWaitMs))
        << buttonMarkPixels(grab()) << " pixels of a mark";
}

TEST_F(WineWindowTest, EnterHeldOnTheButtonDrawsOnce)
{
    startProgram();
    CaptionRecorder recorder(session().displayName());
    XRequests keyboard(session().displayName());
    session().x().focusWindow(m_window);
    for (int tabs = 0; tabs < 4 && focusedControl() != CmdJuliaId; ++tabs)
        session().x().pressKey("Tab");
    ASSERT_EQ(focusedControl(), CmdJuliaId);
    // Held: the press and five of the keyboard's repeats.
    keyboard.holdKey("Return", 5);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(std::nullopt, std::nullopt)), 0);
    // Once, and no more a while later.
    QTest::qWait(1'500);
    const std::vector<std::string> once{"Attendere prego...", restingCaption()};
    EXPECT_EQ(recorder.captions(m_window), once);
}

// A side button (X's button 8, Windows' XBUTTON1) picks and ends a drag as
// any button does, and held with the left it draws no rubber band.
TEST_F(WineWindowTest, ASideButtonPicksEndsADragAndHeldWithTheLeftDrawsNoRubberBand)
{
    startProgram();
    const auto pointerTo = [&](int x, int y) {
        const QPoint at = root({Pic1Left + x, PictureTop + y});
        session().x().moveTo(at.x(), at.y());
    };
    const auto catalogueWith = [](const std::vector<std::pair<int, int>> &points, Colour colour) {
        Picture picture = BuildCataloguePicture();
        for (const auto &[x, y] : points)
            picture.set(x, y, colour);
        return picture;
    };
    // The outline of the square from (120, 120) to (150, 150), in black.
    std::vector<std::pair<int, int>> square;
    for (int i = 120; i <= 150; ++i)
        for (const auto &point : {std::pair{i, 120}, std::pair{i, 150}, std::pair{120, i}, std::pair{150, i}})
            square.push_back(point);

    pointerTo(120, 120);
    session().x().press(1);
    session().x().press(8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlText(LblCxCyId) == "Cx= 0.181818\r\rCy= -0.181818"; }, EventWaitMs))
        << controlText(LblCxCyId);
    pointerTo(150, 150);
    QTest::qWait(1'000); // the move handled: no rubber band follows it
    EXPECT_EQ(differences(grab(), Pic1Left, PictureTop, catalogueWith({{120, 120}}, Colour::compose(255, 255, 0))), 0);
    session().x().release(8);
    EXPECT_EQ(waitForPic1(catalogueWith(square, Black)), 0);
    session().x().release(1);

    pointerTo(165, 55);
    session().x().press(8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controlText(LblCxCyId) == "Cx= 1.000000\r\rCy= 1.000000 "; }, EventWaitMs))
        << controlText(LblCxCyId);
    session().x().release(8);
    EXPECT_EQ(waitForPic1(catalogueWith({{165, 55}}, Black)), 0);
}

TEST_F(WineWindowTest, AltF4EndsTheProgramWithStatusZero)
{
    startProgram();
    session().x().focusWindow(m_window);
    // The focus the X server gives comes, as a FocusIn, before the keys.
    XRequests x(session().displayName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.inputFocus() == m_window; }, EventWaitMs));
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
    startProgram(192);
    session().setLogPixels(96);
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(2 * 572, 2 * 334));
    EXPECT_EQ(differences(grab(), 2 * Pic1Left, 2 * PictureTop, BuildCataloguePicture(), 192), 0);
    click({Pic1Left + 88, PictureTop + 88});
    click(CmdJuliaCentre);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
    keepScreenshot("drawn-200");
}

// Wine makes and destroys X windows of its own as it goes: a question about
// one that went away between two requests fails, and the driver goes on.
TEST(WineDriverTest, AnXErrorForAWindowThatWentAwayIsAnAnswer)
{
    Display *display = XOpenDisplay(session().displayName().c_str());
    ASSERT_NE(display, nullptr);
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XWindowAttributes attributes{};
    EXPECT_EQ(XGetWindowAttributes(display, gone, &attributes), 0);
    XCloseDisplay(display);
}

} // namespace juliacatalogue::winetest

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    juliacatalogue::winetest::answerGoneWindows();
    ::testing::AddGlobalTestEnvironment(new juliacatalogue::winetest::WineSessionEnvironment);
    return RUN_ALL_TESTS();
}
