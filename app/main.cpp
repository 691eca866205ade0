// Brackenfold: starts the program object, which shows the counting window.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
