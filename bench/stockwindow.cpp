// The least Qt program that shows what the window shows in text: the same
// caption, the button's and the labels' texts in stock widgets, at the same
// places, in the same faces and sizes, and nothing else (no pictures, line or
// icon). Start-up time and peak memory of the program are measured against
// this one.
#include "captions.h"
#include "fonts.h"
#include "formtexts.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

using juliacatalogue::windowFace;
namespace formtexts = juliacatalogue::formtexts;

QLabel *label(const QString &text, const QFont &font, const QRect &place, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(place);
    return l;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(juliacatalogue::restingCaption());
    window.resize(572, 334);

    const QFont windowFont = windowFace(juliacatalogue::WindowFontPixels, QFont::Bold);
    const QFont linkFont = windowFace(juliacatalogue::LblsitoFontPixels, QFont::Normal);

    // The caption in the lines the window's button breaks it into.
    auto *button = new QPushButton(QStringLiteral("Disegna\nl'insieme\ndi Julia"), &window);
    button->setFont(windowFace(juliacatalogue::CmdJuliaFontPixels, QFont::Bold));
    button->setGeometry(480, 0, 89, 73);

    label(QString(), windowFont, {480, 176, 89, 45}, &window);
    QLabel *explanation = label(QString::fromUtf8(formtexts::Label1Caption), windowFont, {8, 232, 473, 73}, &window);
    explanation->setWordWrap(true);

    QPalette blue;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label(QString::fromUtf8(formtexts::Label2Caption), linkFont, {8, 312, 169, 17}, &window)->setPalette(blue);
    label(QString::fromLatin1(juliacatalogue::SiteAddress), linkFont, {192, 312, 209, 17}, &window)->setPalette(blue);

    window.show();
    return application.exec();
}
