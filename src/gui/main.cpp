/*
 * Program entry: hands the arguments to runApplication and returns its exit code.
 */
#include "gui/app/application.h"

int main(int argc, char** argv) {
    return quillon::gui::runApplication(argc, argv);
}
