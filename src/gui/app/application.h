#pragma once
#include <QString>
#include <optional>

namespace quillon::gui {

// Program entry: sets up the application, creates the windows, runs the event loop.
// `--variant CODE` makes the run act as that variant (not remembered); an unknown code is
// refused before any window opens: the codes on standard error, exit status 2.
int runApplication(int argc, char** argv);

// The variant `code` names (digits only, a variant of the family), or nothing.
std::optional<int> variantFromArgument(const QString& code);
// What the refusal of an unknown --variant code prints: the reason and the list of codes.
QString variantRefusal(const QString& code);

}  // namespace quillon::gui
