#include "gui/platform/start_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

namespace quillon::gui {

namespace {

int g_waits = 0;  // Start_Program calls waiting right now (nested ones included)

struct WaitScope {
    WaitScope() { ++g_waits; }
    ~WaitScope() { --g_waits; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

}  // namespace

bool isWaitingForProgram() {
    return g_waits > 0;
}

StartResult Start_Program(const QString& program, const QString& parameters, bool hidden,
                          const QString& workingDir, int timeoutMs) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(QProcess::splitCommand(parameters));
    if (!workingDir.isEmpty())
        process->setWorkingDirectory(workingDir);
#ifdef Q_OS_WIN
    if (hidden)
        process->setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments* a) { a->flags |= 0x08000000; });  // no window
#else
    (void)hidden;
#endif
    // The updater's own window is its business; its output is not ours to keep.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return StartResult::NotStarted;
    }
    const WaitScope waiting;
    QElapsedTimer elapsed;
    elapsed.start();
    while (process->state() != QProcess::NotRunning) {
        if (elapsed.elapsed() >= timeoutMs) {
            // Left running unattended: deleting the QProcess would kill the program, so it
            // deletes itself once the program ends.
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return StartResult::TimedOut;
        }
        process->waitForFinished(10);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    delete process;
    return StartResult::Finished;
}

}  // namespace quillon::gui
