#pragma once

#include "picturearea.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace juliacatalogue {

// A picture area on the window: a 2-pixel sunken border around a drawable
// region of pixels. Drawing goes to what the area shows now and is not kept:
// whenever the window system asks for the area again (it was covered, or the
// window was restored), that part shows only the background colour and the
// stored picture.
class ScreenPictureArea final : public QWidget, public PictureArea {
    Q_OBJECT
public:
    static constexpr int BorderWidth = 2; // pixels on every side
    static constexpr int FrameIntervalMs = 16; // screen updates while a drawing holds the thread

    // The drawable region is `innerSize` pixels, from the moment the area
    // exists; the widget is that plus the border, and is never resized.
    ScreenPictureArea(QSize innerSize, const QColor &backColour, const QColor &foreColour,
                      const QImage &storedPicture, QWidget *parent);

    float innerWidth() const override;
    float innerHeight() const override;
    void restoreBare() override;
    void plotPoint(float x, float y, Colour colour) override;
    void plotPoint(float x, float y) override;
    void drawSegment(float x1, float y1, float x2, float y2, Colour colour) override;
    void drawFrame(float x1, float y1, float x2, float y2, Colour colour) override;
    void showProgress() override;
    void showComplete() override;

    // The window system shows `region` (in this widget's coordinates) afresh:
    // what was drawn there is gone.
    void forgetDrawing(const QRegion &region);

    // What the drawable region shows now, one pixel per picture pixel.
    const QImage &shown() const { return m_shown; }
    QRect drawableRect() const;

signals:
    // Mouse events of the drawable region, in its pixels. `button` is 1 left,
    // 2 right, 4 middle (for a move: the set held).
    void mouseDown(short button, float x, float y);
    void mouseMove(short button, float x, float y);
    void mouseUp(short button, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setPixel(int x, int y, Colour colour);
    void scheduleUpdate();
    void presentNow();
    QPointF pixelPosition(const QMouseEvent *event) const;
    bool takesEvent(QPointF pixel) const;

    QColor m_backColour;
    Colour m_foreColour;
    QImage m_bare; // background and stored picture
    QImage m_shown;
    bool m_updatePending = false;
    bool m_pressedInside = false; // a press on the drawable region holds the mouse
    QElapsedTimer m_sincePresent;
};

} // namespace juliacatalogue
