#pragma once

#include "formlayout.h"
#include "pictureimage.h"
#include "picturearea.h"
#include "raster.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace juliacatalogue {

// A picture area on the window: a sunken border (formlayout::PictureBorder) around a drawable
// region of pixels. Drawing goes to what the area shows now and is not kept:
// whenever the window system asks for the area again (it was covered, or the
// window was restored), that part shows only the background colour and the
// stored picture.
class ScreenPictureArea final : public QWidget, public PictureArea {
    Q_OBJECT
public:
    // The drawable region is `innerSize` pixels, from the moment the area
    // exists; the widget is that plus the border, and is never resized.
    ScreenPictureArea(QSize innerSize, const QColor &backColour, const QColor &foreColour, const QImage &storedPicture,
                      QWidget *parent);

    float InnerWidth() const override { return static_cast<float>(m_innerWidth); }
    float InnerHeight() const override { return static_cast<float>(m_innerHeight); }
    void Repaint() override;
    void PlotPoint(float x, float y, Colour colour) override
    {
        raster::Pixel p{};
        if (raster::toPixel(static_cast<double>(x), static_cast<double>(y), m_innerWidth, m_innerHeight, p)) {
            setPixel(writablePixels(), p.x, p.y, colour);
            scheduleUpdate();
        }
    }
    void PlotPoint(float x, float y) override { PlotPoint(x, y, m_foreColour); }
    void DrawSegment(float x1, float y1, float x2, float y2, Colour colour) override;
    void DrawFrame(float x1, float y1, float x2, float y2, Colour colour) override;
    void showProgress() override;
    void showComplete() override;

    // The window system shows `region` (in this widget's coordinates) afresh:
    // what was drawn there is gone.
    void forgetDrawing(const QRegion &region);

    // What the drawable region shows now, one pixel per picture pixel. The
    // caller may keep a copy: drawing goes on into a copy of its own.
    const QImage &shown() const;
    QRect drawableRect() const;

signals:
    // Mouse events of the drawable region, in its pixels. `button` is the
    // form's code of the button (mousebuttons), for a move the set held.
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
    // The pixels of m_shown, for writing: taken once, after the one detach
    // from any image that shares them, and held until anything else may
    // share or repaint the image.
    QRgb *writablePixels()
    {
        if (!m_pixels)
            takePixels();
        return m_pixels;
    }
    void takePixels();
    void releasePixels() const { m_pixels = nullptr; }
    // (x, y) inside the drawable region.
    void setPixel(QRgb *pixels, int x, int y, Colour colour)
    {
        pixels[static_cast<qsizetype>(y) * m_pixelsPerLine + x] = toQRgb(colour);
    }
    void scheduleUpdate()
    {
        if (!m_updatePending)
            requestUpdate();
    }
    void requestUpdate();
    void presentNow();
    QPointF pixelPosition(const QMouseEvent *event) const;
    bool takesEvent(QPointF pixel) const;

    QColor m_backColour;
    Colour m_foreColour;
    int m_innerWidth; // pixels, as m_shown's, which never changes size
    int m_innerHeight;
    QImage m_bare; // background and stored picture
    QImage m_shown;
    mutable QRgb *m_pixels = nullptr;
    qsizetype m_pixelsPerLine = 0;
    bool m_updatePending = false;
    bool m_pressedInside = false; // a press on the drawable region holds the mouse
    QElapsedTimer m_sincePresent;
};

} // namespace juliacatalogue
