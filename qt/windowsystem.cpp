/*
 * Sorts Qt's platform names into window systems, and by that decides how much of an exposed region
 * counts as lost.
 */
#include "windowsystem.h"

namespace juliacatalogue {

WindowSystem windowSystemOf(const QString &platformName)
{
    // Qt names its Wayland platforms "wayland", "wayland-egl", "wayland-xcomposite-...".
    if (platformName.startsWith(QLatin1String("wayland")))
        return WindowSystem::Wayland;
    if (platformName == QLatin1String("xcb"))
        return WindowSystem::X11;
    return WindowSystem::Other;
}

QRegion drawingLostOnExpose(WindowSystem system, const QRegion &exposed)
{
    // Other is treated like X11: the whole exposed region is lost.
    return system == WindowSystem::Wayland ? QRegion() : exposed;
}

} // namespace juliacatalogue
