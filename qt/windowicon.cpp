#include "windowicon.h"

#include <QPixmap>

namespace juliacatalogue {

namespace {

// The icon's design in the one file the desktop icons are rendered from
// too; an XPM image is C source.
#include "julia-catalogue.xpm"

} // namespace

QIcon programIcon()
{
    return QIcon(QPixmap(julia_catalogue));
}

} // namespace juliacatalogue
