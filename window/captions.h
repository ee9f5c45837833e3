#pragma once

#include "buildsettings.h"

#include <QString>

namespace juliacatalogue {

// The window's caption while a Julia picture is being drawn.
inline const QString BusyCaption = QStringLiteral("Attendere prego...");

// The caption at rest, at start-up and between runs: the prefix and the site.
inline const QString RestingCaptionPrefix = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ");

inline QString restingCaption()
{
    return RestingCaptionPrefix + QString::fromLatin1(SiteAddress);
}

} // namespace juliacatalogue
