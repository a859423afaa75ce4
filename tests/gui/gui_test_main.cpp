// Main of the GUI test programs: a QApplication for the widgets (offscreen under CTest) and
// message boxes answered through the seam.
#include <gtest/gtest.h>
#include <QApplication>

#include "gui/widgets/message_box.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    quillon::gui::MessageBox::setTestMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
