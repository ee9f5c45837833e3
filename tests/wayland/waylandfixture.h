#pragma once

// Shared by the tests of the real program on Wayland compositors.
#include "juliapicture.h"
#include "shownpicture.h"
#include "unprivileged.h"
#include "windowlayout.h"
#include "wllaunch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include <sys/stat.h>

namespace juliacatalogue::testing {

using namespace std::chrono_literals;
namespace layout = windowlayout;

inline const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);
inline const QString InputClient = QStringLiteral(JULIA_CATALOGUE_WLINPUT);
// The tests' compositors and programs keep their folders here, in the build tree.
inline const QString WorkFolder = QStringLiteral(JULIA_CATALOGUE_TEST_WORK);

inline bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 10s)
{
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

// A folder of the test's own under the build tree, for its programs'
// runtime folders and files; the compositors keep their sockets in folders
// of their own (SocketFolder). Where the compositors' user cannot reach the
// build tree (a checkout in root's home), it lies in the system's temporary
// folder instead, and goes with the test all the same.
inline std::unique_ptr<QTemporaryDir> workFolder()
{
    QDir().mkpath(WorkFolder);
    const QString parent = wlsession::Unprivileged::canReach(WorkFolder) ? WorkFolder : QDir::tempPath();
    auto folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/wl-XXXXXX"));
    if (!folder->isValid())
        throw std::runtime_error("cannot make a folder under " + parent.toStdString());
    // Compositors running as another user pass through it to their own folders.
    chmod(QFile::encodeName(folder->path()).constData(), 0711);
    return folder;
}

// A runtime folder for one program (mode 0700, as Qt wants it).
inline QString runtimeFolder(const QTemporaryDir &work, const QString &name)
{
    const QString path = work.filePath(name);
    QDir().mkpath(path);
    chmod(QFile::encodeName(path).constData(), 0700);
    return path;
}

inline void stopProgram(QProcess &program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished();
    }
}

} // namespace juliacatalogue::testing
