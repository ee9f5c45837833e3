/*
 * Runs the shared render template through PictureArea's virtual calls, for areas of non-final
 * type.
 */
#include "juliarenderer.h"

namespace juliacatalogue {

void renderJulia(PictureArea &picture, Parameter c, const Plane &plane)
{
    julia::render(picture, c, plane);
}

} // namespace juliacatalogue
