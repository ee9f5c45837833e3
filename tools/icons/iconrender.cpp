// Renders the 16 x 16 icon at a larger size, each icon pixel a sharp square.
//
//     julia-catalogue-iconrender ICON.xpm SIZE OUTPUT.png

#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: julia-catalogue-iconrender ICON.xpm SIZE OUTPUT.png\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (icon.isNull() || !ok || size < icon.width() || size % icon.width() != 0) {
        std::fprintf(stderr, "iconrender: cannot render %s at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    const QImage rendered
        = icon.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return rendered.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
