#include "screenpicturearea.h"

#include "bevel.h"
#include "mousebuttons.h"

#include <QMouseEvent>
#include <qdrawutil.h>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace juliacatalogue {

namespace {

// The form's code of the buttons held, or of the one button pressed or
// released: the first three by name, any further one as mousebuttons::Other.
short buttonBits(Qt::MouseButtons buttons)
{
    return mousebuttons::heldSet(buttons & Qt::LeftButton, buttons & Qt::RightButton, buttons & Qt::MiddleButton,
                                 buttons & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

} // namespace

ScreenPictureArea::ScreenPictureArea(QSize innerSize, const QColor &backColour, const QColor &foreColour,
                                     const QImage &storedPicture, QWidget *parent)
    : QWidget(parent), m_backColour(backColour),
      m_foreColour(Colour::compose(foreColour.red(), foreColour.green(), foreColour.blue())),
      m_innerWidth(innerSize.width()), m_innerHeight(innerSize.height())
{
    if (storedPicture.size() == innerSize && storedPicture.format() == QImage::Format_RGB32) {
        // The picture covers the region exactly and is opaque: it is the bare
        // image as it stands, shared until the first pixel is set.
        m_bare = storedPicture;
    } else {
        m_bare = QImage(innerSize, QImage::Format_RGB32);
        m_bare.fill(m_backColour);
        if (!storedPicture.isNull())
            QPainter(&m_bare).drawImage(0, 0, storedPicture);
    }
    m_shown = m_bare;
    setFixedSize(innerSize.grownBy(QMargins(formlayout::PictureBorder, formlayout::PictureBorder,
                                            formlayout::PictureBorder, formlayout::PictureBorder)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    // A stop of the focus cycle, as the pictures come first in it; it shows
    // no focus mark of its own.
    setFocusPolicy(Qt::StrongFocus);
    m_sincePresent.start();
}

QRect ScreenPictureArea::drawableRect() const
{
    return rect().adjusted(formlayout::PictureBorder, formlayout::PictureBorder, -formlayout::PictureBorder,
                           -formlayout::PictureBorder);
}

const QImage &ScreenPictureArea::shown() const
{
    releasePixels();
    return m_shown;
}

void ScreenPictureArea::Repaint()
{
    if (m_pixels && m_bare.bytesPerLine() == m_shown.bytesPerLine()) {
        // Nothing else holds the shown pixels, and both images have the
        // drawable size: the bare image goes straight into them, with no new
        // image to allocate.
        std::memcpy(m_pixels, m_bare.constBits(), static_cast<std::size_t>(m_bare.sizeInBytes()));
    } else {
        m_shown = m_bare; // shared until the next pixel is set
    }
    scheduleUpdate();
}

void ScreenPictureArea::takePixels()
{
    m_pixels = reinterpret_cast<QRgb *>(m_shown.bits()); // detaches from any sharer
    m_pixelsPerLine = m_shown.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
}

void ScreenPictureArea::forgetDrawing(const QRegion &region)
{
    // While the shown image is still the bare one itself, nothing has been
    // drawn since the last restore, and what the window system shows again
    // is the bare picture (or is about to be painted from it): as when the
    // window first appears.
    if (m_shown.constBits() == m_bare.constBits())
        return;
    const QRegion inside
        = region.intersected(drawableRect()).translated(-formlayout::PictureBorder, -formlayout::PictureBorder);
    if (inside.isEmpty() || m_shown.isNull())
        return;
    releasePixels();
    QPainter painter(&m_shown);
    for (const QRect &r : inside)
        painter.drawImage(r.topLeft(), m_bare, r);
    painter.end();
    update(inside.translated(formlayout::PictureBorder, formlayout::PictureBorder));
}

void ScreenPictureArea::DrawSegment(float x1, float y1, float x2, float y2, Colour colour)
{
    QRgb *const pixels = writablePixels();
    raster::segment(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                    m_innerWidth, m_innerHeight, [&](int x, int y) { setPixel(pixels, x, y, colour); });
    scheduleUpdate();
}

// Rows of the image are contiguous: a frame's top and bottom are filled in
// blocks, its sides pixel by pixel.
void ScreenPictureArea::DrawFrame(float x1, float y1, float x2, float y2, Colour colour)
{
    QRgb *const pixels = writablePixels();
    const QRgb rgb = toQRgb(colour);
    raster::frameRuns(
        static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
        m_innerWidth, m_innerHeight,
        [&](int y, int first, int last) {
            raster::fillRun(pixels + static_cast<qsizetype>(y) * m_pixelsPerLine + first, last - first + 1, rgb);
        },
        [&](int x, int first, int last) {
            for (int y = first; y <= last; ++y)
                setPixel(pixels, x, y, colour);
        });
    scheduleUpdate();
}

// One update request per burst of drawing; it is carried out when the event
// loop runs again.
void ScreenPictureArea::requestUpdate()
{
    m_updatePending = true;
    update(drawableRect());
}

void ScreenPictureArea::showProgress()
{
    if (m_sincePresent.elapsed() >= formlayout::FrameIntervalMs)
        presentNow();
}

// A complete picture is on the screen before anything else the caller does,
// such as changing the caption.
void ScreenPictureArea::showComplete()
{
    presentNow();
}

// Paints and flushes to the window system at once, while the caller still
// holds the thread; the caption set just before goes out with the same flush.
void ScreenPictureArea::presentNow()
{
    QWidget::repaint(drawableRect());
    m_sincePresent.restart();
}

void ScreenPictureArea::paintEvent(QPaintEvent *)
{
    m_updatePending = false;

    QPainter painter(this);
    // The sunken border in the classic edge colours, whatever the desktop's.
    static_assert(formlayout::PictureBorder == 2, "a Windows panel's edge is two pixels deep");
    qDrawWinPanel(&painter, rect(), bevel::palette(), true);

    // One picture pixel is one logical pixel: on a scaled screen it becomes a
    // sharp block, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(drawableRect(), m_shown);
    painter.end();
    // Drawing goes on into the same pixels, unless the toolkit kept a share
    // of the image.
    if (!m_shown.isDetached())
        releasePixels();
}

// The mouse position in drawable-region pixels. Taken from the position in
// the window, which keeps its fraction on a scaled screen (where the widget
// position is already rounded), and floored, so that every screen pixel of a
// picture pixel's block names that picture pixel.
QPointF ScreenPictureArea::pixelPosition(const QMouseEvent *event) const
{
    const QPointF inWidget = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    return {std::floor(inWidget.x()) - formlayout::PictureBorder, std::floor(inWidget.y()) - formlayout::PictureBorder};
}

// Events of the drawable region, and all events while a press on it holds
// the mouse (a drag may leave the area and the window); the border takes none.
bool ScreenPictureArea::takesEvent(QPointF pixel) const
{
    const QRect region = drawableRect();
    return m_pressedInside
        || (pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < region.width() && pixel.y() < region.height());
}

void ScreenPictureArea::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF p = pixelPosition(event);
    if (!takesEvent(p))
        return;
    m_pressedInside = true;
    emit mouseDown(buttonBits(event->button()), static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void ScreenPictureArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void ScreenPictureArea::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF p = pixelPosition(event);
    if (!takesEvent(p))
        return;
    emit mouseMove(buttonBits(event->buttons()), static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void ScreenPictureArea::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF p = pixelPosition(event);
    if (!takesEvent(p))
        return;
    if (event->buttons() == Qt::NoButton)
        m_pressedInside = false;
    emit mouseUp(buttonBits(event->button()), static_cast<float>(p.x()), static_cast<float>(p.y()));
}

} // namespace juliacatalogue
