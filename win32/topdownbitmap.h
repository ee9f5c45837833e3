#pragma once

#include <windows.h>

namespace juliacatalogue {

// What CreateDIBSection needs for a picture of 32-bit 0x00RRGGBB words,
// `width` x `height` pixels, its first row on top.
inline BITMAPINFO topDownBitmapInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // negative: top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace juliacatalogue
