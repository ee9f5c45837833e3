#include "buildsettings.h"
#include "commandline.h"
#include "form1.h"
#include "pageopener.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// While the toolkit connects to the display, its messages are held back: if
// it cannot, the user gets one line of ours instead of the toolkit's abort.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> *heldMessages = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("julia-catalogue: nessun display a cui collegarsi, la finestra non pu\u00F2 essere aperta\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages->append({type, QByteArray(context.category), text});
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and mistakes are answered before any display is needed.
    if (const std::optional<int> status = juliacatalogue::answerCommandLine(argc, argv))
        return *status;

    QList<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler standard = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(standard);
    heldMessages = nullptr;
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }

    QApplication::setApplicationName(QStringLiteral("julia-catalogue"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(juliacatalogue::AppId));

    juliacatalogue::Form1 window(std::make_unique<juliacatalogue::DesktopPageOpener>());
    window.show();
    return application.exec();
}
