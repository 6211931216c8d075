#include "Application.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    qRegisterMetaType<LogDlg::LogLevel>("LogDlg::LogLevel");
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Q_EMIT exceptionThrown(LogDlg::ErrorLevel, QString::fromUtf8(e.what()));
    } catch (...) {
        Q_EMIT exceptionThrown(LogDlg::WarningLevel, tr("Unexpected error"));
    }
    return false;
}
