/*
 * Launches xdg-open as a separate process and returns without waiting for it.
 */
#include "pageopener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace juliacatalogue {

void DesktopPageOpener::open(const QString &address, const QString &workingFolder)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return;
    QProcess process;
    process.setProgram(opener);
    process.setArguments({address});
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached, the opener outlives this local QProcess, whose destructor would kill a child it
    // had started itself.
    process.startDetached();
}

} // namespace juliacatalogue
