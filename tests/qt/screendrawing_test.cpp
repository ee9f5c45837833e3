#include "formfixture.h"

#include "pickingmarks.h"

#include <QScreen>

namespace juliacatalogue::testing {
namespace {

const QColor Grey(9, 9, 9);

// What a 220 x 220 on-screen area shows, as a picture of the core.
Picture shownPicture(const ScreenPictureArea &area)
{
    const QImage &image = area.shown();
    Picture picture(image.width(), image.height(), Black);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            picture.set(x, y, Colour::compose(c.red(), c.green(), c.blue()));
        }
    return picture;
}

class ScreenDrawingTest : public ::testing::Test {
protected:
    ScreenDrawingTest()
        : stored(220, 220, QImage::Format_RGB32),
          screen(QSize(220, 220), Qt::black, Qt::yellow, (stored.fill(Grey), stored), nullptr),
          memory(220, 220, Black, Colour::compose(255, 255, 0), Picture(220, 220, Colour::compose(9, 9, 9)))
    { }

    QImage stored;
    ScreenPictureArea screen;
    MemoryPictureArea memory;
};

// Frames are filled a row at a time on screen and pixel by pixel in memory:
// the same pixels, whatever the corners, inside, across or beyond the edges.
TEST_F(ScreenDrawingTest, FramesAreThoseOfTheMemoryArea)
{
    const float corners[][4] = {
        {100, 100, 150, 120}, {150, 120, 100, 100},         {10, 10, 10, 10},
        {0, 0, 219, 219},     {-30, 50, 250, 60},           {5, -40, 9, 300},
        {-10, -10, 230, 230}, {219, 3, 219, 200},           {3, 219, 200, 219},
        {220, 220, 300, 300}, {100.4f, 7.5f, 6.5f, 100.6f}, {1, 1, 5, 2},
    };
    for (const auto &c : corners) {
        screen.Repaint();
        memory.Repaint();
        drawRubberBand(screen, c[0], c[1], c[2], c[3]);
        drawRubberBand(memory, c[0], c[1], c[2], c[3]);
        ASSERT_EQ(shownPicture(screen).pixels, memory.pixels().pixels)
            << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
}

// Pixels go into the area's own image: a copy taken before keeps what it
// showed then, and a restore after a paint brings the stored picture back.
TEST_F(ScreenDrawingTest, ACopyOfWhatIsShownKeepsItsPixels)
{
    screen.PlotPoint(5, 5, Black);
    const QImage before = screen.shown();
    drawRubberBand(screen, 20, 20, 60, 60);
    screen.PlotPoint(6, 6, Black);
    EXPECT_EQ(before.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(before.pixelColor(6, 6), Grey);
    EXPECT_EQ(before.pixelColor(20, 40), Grey);
    EXPECT_EQ(screen.shown().pixelColor(5, 5), Grey);
    EXPECT_EQ(screen.shown().pixelColor(6, 6), QColor(Qt::black));
    EXPECT_EQ(screen.shown().pixelColor(20, 40), QColor(Qt::black));

    // Painted, then restored and drawn on again.
    const QImage painted = screen.grab().toImage();
    EXPECT_EQ(painted.pixelColor(2 + 20, 2 + 40), QColor(Qt::black));
    screen.Repaint();
    screen.PlotPoint(7, 7);
    EXPECT_EQ(screen.shown().pixelColor(20, 40), Grey);
    EXPECT_EQ(screen.shown().pixelColor(6, 6), Grey);
    EXPECT_EQ(screen.shown().pixelColor(7, 7), QColor(Qt::yellow));
    EXPECT_EQ(before.pixelColor(7, 7), Grey);
    EXPECT_EQ(stored.pixelColor(7, 7), Grey); // the stored picture is never drawn on
}

// A run on Pic2 of the window is the core's picture in memory, for press
// points across the catalogue.
TEST_F(FormTest, RunsOnScreenAreTheCorePictures)
{
    for (const auto &[x, y] : {std::pair{88, 88}, {110, 110}, {0, 110}, {165, 55}, {37, 191}, {219, 219}, {60, 15}}) {
        form->form().pic1_MouseDown(1, static_cast<float>(x), static_cast<float>(y));
        form->form().Julia();
        ASSERT_EQ(shownPicture(*Pic2()).pixels, juliaPictureForPress(x, y).pixels) << x << "," << y;
    }
}

// What the window system shows of Pic2's drawable region, grabbed as each
// paint of Pic2 begins: the picture as the run last presented it.
class ScreenAtEachPaint : public QObject {
public:
    explicit ScreenAtEachPaint(Form1 &form) : m_form(form)
    {
        controlOf<ScreenPictureArea>(m_form, "Pic2")->installEventFilter(this);
    }
    ~ScreenAtEachPaint() override { controlOf<ScreenPictureArea>(m_form, "Pic2")->removeEventFilter(this); }
    ScreenAtEachPaint(const ScreenAtEachPaint &) = delete;
    ScreenAtEachPaint &operator=(const ScreenAtEachPaint &) = delete;

    QImage grab() const
    {
        const QRect region(controlOf<ScreenPictureArea>(m_form, "Pic2")
                               ->mapTo(&m_form, controlOf<ScreenPictureArea>(m_form, "Pic2")->drawableRect().topLeft()),
                           QSize(220, 220));
        return m_form.screen()->grabWindow(m_form.winId()).toImage().copy(region).convertToFormat(QImage::Format_RGB32);
    }

    std::vector<QImage> shots;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            shots.push_back(grab());
        return false;
    }

private:
    Form1 &m_form;
};

// During a run the screen shows the red progress mark on row 215 from column
// 0 up to the last column computed, the picture so far left of it and black
// beyond; rows 214 and 216 show no red, which no colour of a point that
// stays is. The run presents its picture once a frame's interval has passed
// since the last present: after its first column, with the wait below.
TEST_F(FormTest, TheScreenShowsTheProgressMarkOnRow215DuringARun)
{
    constexpr QRgb Red = 0xFF0000u;
    auto at = [](const QImage &shot, int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; };
    form->form().pic1_MouseDown(1, 88, 88);
    const Picture finished = juliaPictureForPress(88, 88);
    ScreenAtEachPaint screen(*form);
    QTest::qWait(formlayout::FrameIntervalMs + 10);
    screen.shots.clear();
    form->form().Julia();

    int midRun = 0;
    for (const QImage &shot : screen.shots) {
        ASSERT_EQ(shot.size(), QSize(220, 220));
        int column = -1; // the last column with the mark
        while (column + 1 < 220 && at(shot, column + 1, 215) == Red)
            ++column;
        if (column < 0)
            continue; // before the run's first present
        ++midRun;
        SCOPED_TRACE("mark up to column " + std::to_string(column));
        EXPECT_LT(column, 219);
        for (int x = 0; x < 220; ++x) {
            EXPECT_NE(at(shot, x, 214), Red) << x;
            EXPECT_NE(at(shot, x, 216), Red) << x;
            for (int y = 0; y < 220; ++y) {
                if (y == 215 && x <= column)
                    continue;
                const QRgb expected = x <= column ? finished.at(x, y).rgb() : 0u;
                ASSERT_EQ(at(shot, x, y), expected) << x << "," << y;
            }
        }
    }
    EXPECT_GE(midRun, 1) << screen.shots.size() << " paints, none mid-run";
    // At the end the screen shows the finished picture, row 215 black.
    QApplication::processEvents();
    const QImage after = screen.grab();
    for (int x = 0; x < 220; ++x)
        EXPECT_EQ(at(after, x, 215), 0u) << x;
}

} // namespace
} // namespace juliacatalogue::testing
