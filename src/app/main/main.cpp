// tavu's Calendar: the designer's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("tavu's Calendar");
    window.resize(800, 1000);
    window.show();
    return app.exec();
}
