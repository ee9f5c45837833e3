#pragma once

#include "winesession.h"

#include "picture.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// What the Windows edition's window tests share: the one Wine session of the
// test program, and a test that starts julia-catalogue.exe in it and looks at
// its window as a person would.
namespace juliacatalogue::winetest {

inline constexpr int PictureSide = 220;
inline constexpr int Pic1Left = 2; // drawable regions in the client area, at 96 dpi
inline constexpr int Pic2Left = 250;
inline constexpr int PictureTop = 2;
inline constexpr int Pic1Id = 101; // the controls' ids in the window
inline constexpr int Pic2Id = 102;
inline constexpr int CmdJuliaId = 103;
inline constexpr int LblCxCyId = 104;
inline constexpr int lblsitoId = 107;
inline const QPoint CmdJuliaCentre(524, 36);
inline const QPoint LinkCentre(296, 320);
// What the tests ask of the program inside its session.
inline const QString WinCtl = QStringLiteral(JULIA_CATALOGUE_WINCTL);

// The session every test of this program runs in, made before the first.
WineSession &session();

// Sets the session up before the first test and ends it after the last.
class WineSessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// A length in pixels at 96 dpi on a screen of `dpi`, rounded as Windows'
// MulDiv rounds.
int scaledTo(int pixels, int dpi);

// How many screen pixels from (left, top) on differ from `picture` shown at
// `dpi`, each picture pixel a block of whole screen pixels: a screen pixel
// wholly inside the block of one picture pixel shows that pixel, one across
// the line between two blocks shows one of the two (at 96 and 192 dpi every
// block is 1 x 1 or 2 x 2; at 144 dpi they are 1 or 2 pixels wide in turn).
int differences(const QImage &grab, int left, int top, const Picture &picture, int dpi = 96);

class WineWindowTest : public ::testing::Test {
protected:
    void TearDown() override;

    // The program started, once its window shows at rest and has painted,
    // on a screen of `dpi`.
    void startProgram(int dpi = 96, const QString &program = QStringLiteral(JULIA_CATALOGUE_PROGRAM));
    // Waits for the window at rest and painted at `dpi`.
    void waitUntilPainted(int dpi);
    QImage grab();
    // With JULIA_CATALOGUE_SCREENSHOTS naming a folder: what the window shows
    // now, as a person would look at it.
    void keepScreenshot(const char *name);
    // The root position of a client point (pixels at 96 dpi): within its block.
    QPoint root(QPoint client);
    void click(QPoint client);
    // Waits until Pic1 or Pic2 shows `expected`; the differences left then.
    int waitForPic1(const Picture &expected);
    int waitForPic2(const Picture &expected);
    // A control's text, as a screen reader reads it, and the control with the
    // keyboard focus, asked inside the session.
    std::string controlText(int id);
    int focusedControl();
    // The program's exit status once it has ended, or a negative number.
    int endedStatus();

    std::unique_ptr<QProcess> m_process;
    unsigned long m_window = 0;
    int m_dpi = 96;
};

} // namespace juliacatalogue::winetest
