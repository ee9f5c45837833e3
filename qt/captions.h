#pragma once

#include "formtexts.h"

#include <QString>

namespace juliacatalogue {

// The form's captions as Qt texts, for the window and for what drives it
// from outside.
inline const QString BusyCaption = QString::fromUtf8(formtexts::BusyCaption);

inline const QString RestingCaptionPrefix = QString::fromUtf8(formtexts::RestingCaptionPrefix);

inline QString restingCaption()
{
    return QString::fromStdString(formtexts::restingCaption());
}

} // namespace juliacatalogue
