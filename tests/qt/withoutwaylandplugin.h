#pragma once

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QTemporaryDir>

namespace juliacatalogue::testing {

// A copy of the program beside a qt.conf that sends Qt to a plugin folder of
// its own, holding only the X11 platform: a machine without qt6-wayland.
class ProgramWithoutWaylandPlugin {
public:
    // `original`: the program to copy; the copy lives in the working folder
    // for as long as this object does.
    explicit ProgramWithoutWaylandPlugin(const QString &original)
        : m_folder(QDir::current().filePath(QStringLiteral("no-wayland-XXXXXX")))
    {
        const QDir folder(m_folder.path());
        const QString xcb = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
        m_ready = m_folder.isValid() && m_runtime.isValid() && folder.mkpath(QStringLiteral("plugins/platforms"))
            && QFile::link(xcb, folder.filePath(QStringLiteral("plugins/platforms/libqxcb.so")))
            && QFile::copy(original, program()) && QFile::setPermissions(program(), QFile::ReadOwner | QFile::ExeOwner);
        QFile configuration(folder.filePath(QStringLiteral("qt.conf")));
        m_ready = m_ready && configuration.open(QIODevice::WriteOnly)
            && configuration.write("[Paths]\nPlugins = plugins\n") > 0;
    }

    bool ready() const { return m_ready; }
    QString program() const { return m_folder.filePath(QStringLiteral("julia-catalogue")); }
    // A runtime folder for it with no compositor's socket, under the system's
    // temporary folder: a socket's path there stays well within the 107 bytes
    // a socket may have, whatever the build folder's depth.
    QString runtimeFolder() const { return m_runtime.path(); }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime{QDir::tempPath() + QStringLiteral("/jc-runtime-XXXXXX")};
    bool m_ready = false;
};

} // namespace juliacatalogue::testing
