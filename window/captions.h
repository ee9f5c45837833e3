#pragma once

#include "buildsettings.h"
#include "windowtexts.h"

#include <QString>

namespace juliacatalogue {

// The window's caption while a Julia picture is being drawn.
inline const QString BusyCaption = QString::fromUtf8(windowtexts::BusyCaption);

// The caption at rest, at start-up and between runs: the prefix and the site.
inline const QString RestingCaptionPrefix = QString::fromUtf8(windowtexts::RestingCaptionPrefix);

inline QString restingCaption()
{
    return RestingCaptionPrefix + QString::fromLatin1(SiteAddress);
}

} // namespace juliacatalogue
