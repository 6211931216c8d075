// The application object: turns an exception that escapes an event handler
// into the signal exceptionThrown, so that the event loop goes on and the
// menu bar shows it in the log window.
#pragma once

#include "LogDlg.h"

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // QApplication::notify inside a guard: a standard exception emits
    // exceptionThrown(ErrorLevel, its message), any other exception
    // exceptionThrown(WarningLevel, "Unexpected error"); both return false.
    bool notify(QObject* receiver, QEvent* event) override;

    // Called inside a catch block: reports the exception being handled as
    // notify does (a standard exception at error level with its message,
    // anything else as "Unexpected error" at warning level) through the
    // application object's exceptionThrown. Slots use it so that no exception
    // has to travel through Qt's event handling.
    static void reportCurrentException();

Q_SIGNALS:
    void exceptionThrown(LogDlg::LogLevel level, const QString& text);
};
