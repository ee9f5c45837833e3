/*
 * Starts the recorder process that has the program's captions written to a file, and turns that
 * file back into captions paired with pixels. The constructor returns only once the recorder has
 * signalled that it is ready, so captions set afterwards are caught. captions() reads the whole
 * file again on each call and keeps no position, so callers count what they have already checked.
 * pic2Of cuts the same square out of a window grab, in the same pixel form, so that the two
 * compare directly.
 */
#include "captionpictures.h"

#include "winewindow.h"

#include <QFile>
#include <QTest>

#include <cstring>
#include <stdexcept>

namespace juliacatalogue::winetest {

Pic2Pixels pic2Of(const QImage &grab)
{
    Pic2Pixels pixels(static_cast<std::size_t>(PictureSide) * PictureSide, 0);
    // A grab too small to hold Pic2 gives an all-black picture of the usual size instead of
    // reading outside the image.
    if (grab.width() < Pic2Left + PictureSide || grab.height() < PictureTop + PictureSide)
        return pixels;
    for (int y = 0; y < PictureSide; ++y)
        for (int x = 0; x < PictureSide; ++x)
            pixels[static_cast<std::size_t>(y * PictureSide + x)]
                = grab.pixel(Pic2Left + x, PictureTop + y) & 0xFFFFFFu;
    return pixels;
}

CaptionPictures::CaptionPictures(WineSession &session) : m_session(session)
{
    const QString ready = session.captionRecord() + QStringLiteral(".ready");
    // A marker left by an earlier recorder would end the wait below at once, so it goes before the
    // new one starts.
    QFile::remove(ready);
    m_recorder = session.start(WinCtl, {QStringLiteral("record-captions")});
    // Ready, or the recorder ended without getting there.
    static_cast<void>(QTest::qWaitFor(
        [&] { return QFile::exists(ready) || m_recorder->state() == QProcess::NotRunning; }, EventWaitMs));
    if (!QFile::exists(ready))
        throw std::runtime_error("the captions are not recorded inside the program: "
                                 + m_recorder->readAllStandardError().toStdString());
}

CaptionPictures::~CaptionPictures()
{
    // Its end ends the hook.
    m_recorder->kill();
    m_recorder->waitForFinished();
}

std::vector<CaptionPictures::Caption> CaptionPictures::captions() const
{
    QFile file(m_session.captionRecord());
    std::vector<Caption> captions;
    if (!file.open(QIODevice::ReadOnly))
        return captions;
    const QByteArray data = file.readAll();
    constexpr qsizetype pictureBytes = qsizetype{PictureSide} * PictureSide * 4;
    qsizetype at = 0;
    while (at + 4 <= data.size()) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData() + at);
        const qsizetype length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (qsizetype{bytes[3]} << 24);
        // With 220 x 220 pixels, a 5-byte caption makes a record of 4 + 5 + 193600 = 193609 bytes;
        // a shorter tail is left for a later call.
        if (at + 4 + length + pictureBytes > data.size())
            break; // being written
        Caption caption{std::string(data.constData() + at + 4, static_cast<std::size_t>(length)),
                        Pic2Pixels(static_cast<std::size_t>(PictureSide) * PictureSide)};
        std::memcpy(caption.pic2.data(), data.constData() + at + 4 + length, static_cast<std::size_t>(pictureBytes));
        for (std::uint32_t &pixel : caption.pic2)
            pixel &= 0xFFFFFFu; // the DIB's BGRA in memory, read as a word: 0x00RRGGBB
        captions.push_back(std::move(caption));
        at += 4 + length + pictureBytes;
    }
    return captions;
}

} // namespace juliacatalogue::winetest
