/*
 * Guards event delivery: an escaped exception goes to reportCurrentException, which rethrows it to
 * learn its type and emits a signal.
 */
#include "Application.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Queued connections can carry the level only once its type is registered.
    qRegisterMetaType<LogDlg::LogLevel>("LogDlg::LogLevel");
}

void Application::reportCurrentException() {
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    try {
        // Needs an exception that is being handled: without one, a bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        if (app)
            Q_EMIT app->exceptionThrown(LogDlg::ErrorLevel, QString::fromUtf8(e.what()));
    } catch (...) {
        if (app)
            Q_EMIT app->exceptionThrown(LogDlg::WarningLevel, tr("Unexpected error"));
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}
