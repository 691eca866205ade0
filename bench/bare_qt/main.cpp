// A main window with a title and nothing else: the least a Qt Widgets program does to show one.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt"));
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
