#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Кадрион"));
    w.resize(994, 771);
    w.show();
    return app.exec();
}
