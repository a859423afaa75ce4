#pragma once
#include <QString>

namespace quillon::gui {

enum class StartResult { Finished, TimedOut, NotStarted };

// Starts program with the parameter text (split as a command line) in workingDir and waits
// until it ends or timeoutMs have passed; then it keeps running unattended. Meanwhile the
// windows repaint but take no input. A program that cannot be started returns at once.
// hidden asks for no window where the platform gives programs one.
StartResult Start_Program(const QString& program, const QString& parameters, bool hidden,
                          const QString& workingDir = {}, int timeoutMs = 150000);

// True while a Start_Program call waits for its program. Its wait lets timers run, so timer
// work that must not interleave with an external program (the update check) asks here.
bool isWaitingForProgram();

}  // namespace quillon::gui
