#pragma once

#include <QProcess>

#include <memory>
#include <string>

namespace juliacatalogue::xsession {

// An Xvfb server of our own, on the first free display number, for as long
// as this object lives.
class VirtualDisplay {
public:
    // width x height x 24 bits; throws std::runtime_error when Xvfb cannot start.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    const std::string &name() const { return m_name; } // ":N"

private:
    std::unique_ptr<QProcess> m_server;
    std::string m_name;
};

} // namespace juliacatalogue::xsession
