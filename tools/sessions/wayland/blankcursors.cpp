/*
 * Writes a cursor theme whose cursors are all the same transparent pixel, so a pointer drawn from
 * it leaves no mark on the screen. The image is built once in memory as a complete Xcursor file
 * and then written under each name in the list, as a file of its own. A failure throws at once and
 * leaves behind what was written up to then; a later call writes over it.
 */
#include "blankcursors.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace juliacatalogue::wlsession {

namespace {

// The cursor names Qt and wlroots ask for.
constexpr std::array CursorNames{"default",
                                 "left_ptr",
                                 "arrow",
                                 "top_left_arrow",
                                 "left_arrow",
                                 "pointer",
                                 "hand1",
                                 "hand2",
                                 "pointing_hand",
                                 "text",
                                 "xterm",
                                 "ibeam",
                                 "wait",
                                 "watch",
                                 "progress",
                                 "left_ptr_watch",
                                 "crosshair",
                                 "cross",
                                 "grab",
                                 "grabbing",
                                 "openhand",
                                 "closedhand",
                                 "not-allowed",
                                 "forbidden",
                                 "move",
                                 "all-scroll",
                                 "fleur",
                                 "help",
                                 "col-resize",
                                 "row-resize",
                                 "size_hor",
                                 "size_ver",
                                 "size_fdiag",
                                 "size_bdiag",
                                 "n-resize",
                                 "s-resize",
                                 "e-resize",
                                 "w-resize",
                                 "ne-resize",
                                 "nw-resize",
                                 "se-resize",
                                 "sw-resize",
                                 "ew-resize",
                                 "ns-resize",
                                 "nesw-resize",
                                 "nwse-resize",
                                 "top_side",
                                 "bottom_side",
                                 "left_side",
                                 "right_side",
                                 "top_left_corner",
                                 "top_right_corner",
                                 "bottom_left_corner",
                                 "bottom_right_corner",
                                 "sb_h_double_arrow",
                                 "sb_v_double_arrow",
                                 "split_h",
                                 "split_v",
                                 "up_arrow"};

// Appends the value least significant byte first, as Xcursor files need, whatever the machine's
// own order: 0x10000 becomes the bytes 00 00 01 00.
void put32(QByteArray &bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFFu));
}

// An Xcursor file with one image: a transparent 1 x 1 pixel of nominal size 24.
QByteArray blankCursor()
{
    // This type and the nominal size appear twice, in the table of contents and in the image's own
    // header. The two places must agree, or a loader rejects the image.
    constexpr uint32_t ImageType = 0xFFFD0002u;
    // Loaders take the image whose nominal size is nearest to the one asked for. With a single
    // image, every request ends at this one, and the real width and height need not match it.
    constexpr uint32_t NominalSize = 24;
    // The three lengths are in bytes and must follow the fields written below: the magic and three
    // numbers make 16, three numbers make 12, nine make 36. With the 4-byte pixel the file has 68
    // bytes.
    constexpr uint32_t FileHeader = 16;
    constexpr uint32_t TocEntry = 12;
    constexpr uint32_t ImageHeader = 36;
    QByteArray bytes("Xcur");
    put32(bytes, FileHeader);
    put32(bytes, 0x10000u); // file version
    put32(bytes, 1); // entries in the table of contents
    put32(bytes, ImageType);
    put32(bytes, NominalSize);
    // Counted from the start of the file: 16 + 12 = 28, just after the only entry. Each further
    // entry would move the image on by 12.
    put32(bytes, FileHeader + TocEntry); // where the image starts
    put32(bytes, ImageHeader);
    put32(bytes, ImageType);
    put32(bytes, NominalSize);
    put32(bytes, 1); // image version
    // Width times height says how many 4-byte pixels follow the header, here one. The hot spot has
    // to lie within the same bounds, so 0, 0 fits.
    put32(bytes, 1); // width
    put32(bytes, 1); // height
    put32(bytes, 0); // hot spot x
    put32(bytes, 0); // hot spot y
    put32(bytes, 0); // delay
    put32(bytes, 0); // the pixel, ARGB: transparent
    return bytes;
}

} // namespace

void writeBlankCursorTheme(const QString &iconsFolder)
{
    // Loaders look for a theme's cursors in a folder of this name below the theme's own, so the
    // last part of the path is fixed.
    const QString cursors
        = iconsFolder + QLatin1Char('/') + QLatin1String(BlankCursorTheme) + QStringLiteral("/cursors");
    // mkpath() makes the missing parents as well and succeeds when the folder is already there, so
    // the theme can be written again.
    if (!QDir().mkpath(cursors))
        throw std::runtime_error("cannot make " + cursors.toStdString());
    const QByteArray cursor = blankCursor();
    // A name absent from the list gets no file here, so a client asking for it would not find the
    // blank cursor under that name.
    for (const char *name : CursorNames) {
        QFile file(cursors + QLatin1Char('/') + QLatin1String(name));
        // Opening for writing empties an older file first. Comparing the length catches a short
        // write as well as the -1 of a failed one.
        if (!file.open(QIODevice::WriteOnly) || file.write(cursor) != cursor.size())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        // Set outright, so the files are readable by other users whatever the umask, and writable
        // by their owner alone.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace juliacatalogue::wlsession
