// The Windows edition as a Windows desktop meets it, under Wine: a window
// manager that forces a maximised state, the program started from a deep
// folder and from one with Cyrillic letters, its icons at every size, what
// a screen reader reads of each control, another scale and a change of
// scale while the window shows.
#include "winewindow.h"
#include "xrequests.h"

#include "buildsettings.h"
#include "catalogue.h"
#include "juliapicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace juliacatalogue::winetest {

namespace {

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);

// A copy of the program in `folder`, made afresh.
QString programIn(const QString &folder)
{
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/julia-catalogue.exe");
    QFile::remove(copy);
    if (!QFile::copy(Program, copy))
        ADD_FAILURE() << "the program cannot be copied to " << folder.toStdString();
    return copy;
}

QString windowsPath(const QString &path)
{
    return QStringLiteral("Z:") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// How many pixels of a client rectangle (at 96 dpi) do not show the grey of
// the bare window.
int notGrey(const QImage &shown, const QRect &rect)
{
    int count = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            count += (shown.pixel(x, y) & 0xFFFFFFu) == 0xC0C0C0u ? 0 : 1;
    return count;
}

} // namespace

TEST_F(WineWindowTest, AForcedMaximiseIsTakenBackAtOnceAndTheWindowStaysWhole)
{
    const auto manager = session().startWindowManager();
    XRequests x(session().displayName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.managed(); }, EventWaitMs)) << "the manager never took the screen";
    m_process = session().start(Program);
    // Framed by the manager: the client window is no longer the root's child.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (m_window = x.findClient("Cataloga gli insiemi di Julia")) != 0; }, 60'000));
    waitUntilPainted(96);
    ASSERT_EQ(session().x().geometry(m_window).size(), QSize(572, 334));

    x.forceMaximised(m_window);
    QTest::qWait(1'000);
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(572, 334));
    // Whole and exact: the pictures, and the bare window's grey between them,
    // beside the button and round the labels.
    const QImage shown = grab();
    EXPECT_EQ(differences(shown, Pic1Left, PictureTop, BuildCataloguePicture()), 0);
    EXPECT_EQ(differences(shown, Pic2Left, PictureTop, Picture(PictureSide, PictureSide, Black)), 0);
    EXPECT_EQ(notGrey(shown, QRect(224, 0, 24, 224)), 0);
    EXPECT_EQ(notGrey(shown, QRect(472, 0, 8, 224)), 0);
    EXPECT_EQ(notGrey(shown, QRect(480, 74, 92, 100)), 0);
    EXPECT_EQ(notGrey(shown, QRect(0, 224, 572, 7)), 0);
    EXPECT_EQ(notGrey(shown, QRect(402, 306, 170, 28)), 0);
    // And it still draws, exactly.
    click({Pic1Left + 88, PictureTop + 88});
    click(CmdJuliaCentre);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
}

TEST_F(WineWindowTest, TheLinkReachesThePageOpenerFromADeepFolderAndFromOneWithCyrillicLetters)
{
    // 300 characters and more as Windows writes the path, every name in it
    // under Windows' 255.
    QString deep = session().folder() + QStringLiteral("/deep");
    while (windowsPath(deep).size() < 300)
        deep += QStringLiteral("/cartella-con-un-nome-lungo-per-il-catalogo-degli-insiemi-di-julia");
    const QString cyrillic = session().folder() + QStringLiteral("/Каталог множеств Жюлиа");
    const auto linkFrom = [&](const QString &folder) {
        SCOPED_TRACE(folder.toStdString());
        startProgram(96, programIn(folder));
        if (HasFatalFailure())
            return;
        QFile::remove(session().openedFile());
        QFile::remove(session().openedFile() + QStringLiteral(".folder"));
        click(LinkCentre);
        QFile opened(session().openedFile());
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, EventWaitMs));
        if (opened.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(opened.readAll().toStdString(), std::string(PageAddress) + "\n");
        }
        // In the program's folder, which the short name names.
        QFile ranIn(session().openedFile() + QStringLiteral(".folder"));
        // Written by the opener after the address.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ranIn.exists() && ranIn.size() > 0; }, EventWaitMs));
        if (ranIn.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(QString::fromUtf8(ranIn.readAll()).trimmed().toStdString(), folder.toStdString());
        }
        // Still there, and it ends as it should.
        ASSERT_EQ(m_process->state(), QProcess::Running);
        session().x().closeWindow(m_window);
        EXPECT_EQ(endedStatus(), 0);
    };
    linkFrom(deep);
    linkFrom(cyrillic);
}

// Every icon the .exe holds is the program's 16 x 16 picture made larger by
// whole blocks of pixels, so that it stays sharp: 32, 48 and 256 pixels by
// 2, 3 and 16 times; 24 pixels, which no whole block fills, the picture as
// it is with a clear margin of 4 pixels round it.
TEST_F(WineWindowTest, TheProgramsIconsAreItsPictureByWholeBlocksAtEverySize)
{
    const QString program = windowsPath(Program);
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("icon"), program}).toStdString(),
              "16x16 16 4;24x24 16 4;32x32 16 4;48x48 16 4;256x256 16 4;");
    const QImage drawn(QStringLiteral(JULIA_CATALOGUE_ICON_XPM));
    ASSERT_EQ(drawn.size(), QSize(16, 16));
    for (const int side : {16, 24, 32, 48, 256}) {
        SCOPED_TRACE(side);
        const int block = side % 16 == 0 ? side / 16 : 1;
        const int margin = (side - 16 * block) / 2;
        std::istringstream shown(
            session().run(WinCtl, {QStringLiteral("icon-pixels"), program, QString::number(side)}).toStdString());
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                std::string word;
                shown >> word;
                // Drawn on magenta, which shows where the icon is clear.
                unsigned expected = 0xFF00FFu;
                const int px = (x - margin) / block;
                const int py = (y - margin) / block;
                if (x >= margin && y >= margin && px < 16 && py < 16 && qAlpha(drawn.pixel(px, py)) == 255)
                    expected = drawn.pixel(px, py) & 0xFFFFFFu;
                wrong += word.empty() || std::stoul(word, nullptr, 16) != expected ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(WineWindowTest, AScreenReaderHearsEachControlsNameAndRole)
{
    startProgram();
    click({Pic1Left + 88, PictureTop + 88});
    const std::string label = "Cx= -0.400000\r\rCy= 0.400000 ";
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlText(LblCxCyId) == label; }, EventWaitMs));
    // Active Accessibility's roles: 40 graphic, 43 push button, 41 static
    // text, 30 link. Each name whole, or where it is long, its beginning.
    struct Control {
        int id;
        long role;
        std::string name;
    };
    const Control controls[] = {
        {Pic1Id, 40, "Scegli un punto del catalogo con il mouse, oppure con i tasti freccia"},
        {Pic2Id, 40, "Insieme di Julia del punto scelto"},
        {CmdJuliaId, 43, "Disegna l'insieme di Julia"},
        {LblCxCyId, 41, label},
        {105, 41, "L'insieme di Mandelbrot funge da catalogo per gli insiemi di Julia."},
        {106, 41, "Tutte le informazioni sul sito"},
        {lblsitoId, 30, SiteAddress},
    };
    for (const Control &control : controls) {
        SCOPED_TRACE(control.id);
        const std::string answer
            = session().run(WinCtl, {QStringLiteral("accessible"), QString::number(control.id)}).toStdString();
        const auto space = answer.find(' ');
        ASSERT_NE(space, std::string::npos) << answer;
        EXPECT_EQ(std::stol(answer.substr(0, space)), control.role);
        EXPECT_EQ(answer.substr(space + 1, control.name.size()), control.name);
        EXPECT_GE(answer.size() - space - 1, control.name.size());
    }
}

TEST_F(WineWindowTest, AtOneAndAHalfTimesTheScaleThePicturesAreBlocksOfWholePixels)
{
    session().setLogPixels(144);
    startProgram(144);
    session().setLogPixels(96);
    EXPECT_EQ(session().x().geometry(m_window).size(), QSize(858, 501));
    EXPECT_EQ(differences(grab(), 3, 3, BuildCataloguePicture(), 144), 0);
    click({Pic1Left + 88, PictureTop + 88});
    click(CmdJuliaCentre);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);
    keepScreenshot("drawn-150");
}

TEST_F(WineWindowTest, AChangeOfScaleWhileTheWindowShowsLaysItOutAnew)
{
    startProgram();
    click({Pic1Left + 88, PictureTop + 88});
    click(CmdJuliaCentre);
    ASSERT_EQ(waitForPic2(testing::juliaPictureForPress(88.0f, 88.0f)), 0);

    // As on moving to a screen of 150 %: the frame, the controls, the faces
    // and the pictures' blocks follow; the pictures are painted afresh, not
    // kept.
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("dpi"), QStringLiteral("144")}).toStdString(), "");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return session().x().geometry(m_window).size() == QSize(858, 501); }, EventWaitMs))
        << session().x().geometry(m_window).width() << " x " << session().x().geometry(m_window).height();
    waitUntilPainted(144);
    EXPECT_EQ(waitForPic1(BuildCataloguePicture()), 0);
    EXPECT_EQ(waitForPic2(Picture(PictureSide, PictureSide, Black)), 0);
    click({Pic1Left + 165, PictureTop + 55});
    click(CmdJuliaCentre);
    EXPECT_EQ(waitForPic2(testing::juliaPictureForPress(165.0f, 55.0f)), 0);

    // And back.
    EXPECT_EQ(session().run(WinCtl, {QStringLiteral("dpi"), QStringLiteral("96")}).toStdString(), "");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return session().x().geometry(m_window).size() == QSize(572, 334); }, EventWaitMs));
    waitUntilPainted(96);
    EXPECT_EQ(waitForPic1(BuildCataloguePicture()), 0);
}

} // namespace juliacatalogue::winetest
