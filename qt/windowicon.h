#pragma once

#include <QIcon>

namespace juliacatalogue {

// The window's icon: the program's own 16 x 16 icon of 16 colours with its
// transparency mask, read from the image compiled into the program, so that
// no image format has to be looked up at start-up.
QIcon programIcon();

} // namespace juliacatalogue
