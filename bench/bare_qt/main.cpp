// The floor of the outside-in measurements: a main window with a title and one label that shows
// the number of keys pressed, the least a Qt Widgets program does to show a window and answer a
// key by changing what it shows.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>

namespace {

class BareWindow : public QMainWindow {
public:
    BareWindow()
    {
        setWindowTitle(QStringLiteral("Bare Qt"));
        label_ = new QLabel(QStringLiteral("0"), this);
        label_->setMinimumWidth(100);
        label_->move(20, 40);
        resize(1000, 700);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->isAutoRepeat())
            label_->setText(QString::number(++keys_));
    }

private:
    QLabel* label_ = nullptr;
    long keys_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
