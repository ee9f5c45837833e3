#pragma once

// Shared by the tests of the real program on an X server of its own (Xvfb,
// the xcb platform), driven through XTest and read back from the server.
#include "launch.h"
#include "windowlayout.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace juliacatalogue::testing {

using xsession::LaunchedProgram;
using xsession::LaunchOptions;
using xsession::XSession;
namespace layout = windowlayout;

inline const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);
inline constexpr int ScreenTimeoutMs = 10000; // for what the screen shows after input

// A runtime folder for the program (mode 0700, as Qt wants it), under the
// build folder, where the tests run; it goes with the test.
inline QString runtimeFolderTemplate()
{
    return QDir::current().filePath(QStringLiteral("x11-runtime-XXXXXX"));
}

} // namespace juliacatalogue::testing
