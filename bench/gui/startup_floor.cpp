// The floor of the start-up benchmark: what any Qt Widgets program with text and an item view
// pays to reach its idle event loop (one window with a label and an empty table view).
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Quillon"), &window));
    layout->addWidget(new QTableView(&window));
    window.show();
    // The end point of the measurement, as the program reports it.
    QTimer::singleShot(0, &app, [] {
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
