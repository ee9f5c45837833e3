#pragma once

#include "winesession.h"

#include <QImage>
#include <QProcess>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace juliacatalogue::winetest {

// Pic2's 220 x 220 drawable pixels, 0xRRGGBB each, top row first.
using Pic2Pixels = std::vector<std::uint32_t>;

// Pic2 as a grab of the window shows it, at 96 dpi.
Pic2Pixels pic2Of(const QImage &grab);

// Every caption the program sets from the moment this exists, each with what
// Pic2 showed on the screen at that moment, read inside the program as the
// caption is set (julia-catalogue-winctl record-captions).
class CaptionPictures {
public:
    struct Caption {
        std::string text;
        Pic2Pixels pic2;
    };

    explicit CaptionPictures(WineSession &session); // throws std::runtime_error
    ~CaptionPictures();
    CaptionPictures(const CaptionPictures &) = delete;
    CaptionPictures &operator=(const CaptionPictures &) = delete;

    // The captions set so far.
    std::vector<Caption> captions() const;

private:
    WineSession &m_session;
    std::unique_ptr<QProcess> m_recorder;
};

} // namespace juliacatalogue::winetest
