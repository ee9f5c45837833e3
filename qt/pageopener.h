#pragma once

#include <QString>

namespace juliacatalogue {

// Hands a web address to the user's default web browser. The outcome is not
// reported: the caller carries on whatever happens.
class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void open(const QString &address, const QString &workingFolder) = 0;
};

// The freedesktop opener, `xdg-open`, found on PATH and started directly with
// the address as its one argument (no shell between), its output discarded.
// Without an opener nothing happens.
class DesktopPageOpener : public PageOpener {
public:
    void open(const QString &address, const QString &workingFolder) override;
};

} // namespace juliacatalogue
