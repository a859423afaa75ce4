#include "gui/app/application.h"

#include <QApplication>
#include <QWidget>

namespace quillon::gui {

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.show();
    return app.exec();
}

}  // namespace quillon::gui
