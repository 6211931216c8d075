// The desktop program's entry point: settings, style, language, the
// new-release notice, the configuration check, then the main window. When the
// configuration check or the main window's construction fails, only a log
// window with the reason opens.
#include "Application.h"
#include "Interface.h"
#include "LogDlg.h"
#include "Startup.h"
#include "TavoDataPath.h"

#include <QCoreApplication>
#include <clocale>
#include <exception>
#include <memory>

static int runLogOnly(const QString& message) {
    LogDlg log;
    log.add(LogDlg::ErrorLevel, message);
    log.show();
    return QCoreApplication::exec();
}

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(tavo);
    Application app(argc, argv);
    QCoreApplication::setOrganizationName("lumet");
    QCoreApplication::setOrganizationDomain("lumet.org");
    QCoreApplication::setApplicationName("tavo");
    app.setStyleSheet(tavoStyleSheet());
    auto translators = installTranslations(app, TavoDataPath::getLocalePath());
    std::setlocale(LC_NUMERIC, "C");
    prepareSettings();
    checkNewRelease();
    try {
        startupCheckConfiguration();
        Interface window;
        window.show();
        return QCoreApplication::exec();
    } catch (const std::exception& e) {
        return runLogOnly(QString::fromUtf8(e.what()));
    } catch (...) {
        return runLogOnly(QObject::tr("Unexpected error"));
    }
}
