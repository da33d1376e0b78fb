// The floor of dotscope-render render end to end: a Qt program that starts as
// dotscope-render does (a QCoreApplication), makes a 600 x 600 picture and
// writes it as a PNG through Qt, and nothing else. Time both with hyperfine
// or farm-bench and take the ratio; see the README's Performance section.

#include <QCoreApplication>
#include <QImage>
#include <QString>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 1;
    QImage picture(600, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 2;
}
