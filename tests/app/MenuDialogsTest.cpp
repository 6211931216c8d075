// Every dialog of the menu bar opened as a user opens it, through the real
// main window's menu entries: each must come up as a window of its own (a
// dialog whose window type was lost became a grey fleck inside the main
// window), shown, at least as large as its layout needs and within the
// screen.
#include "AboutDlg.h"
#include "DateConverterDlg.h"
#include "Interface.h"
#include "LogDlg.h"
#include "Menu.h"
#include "ModalAnswer.h"
#include "ResultDlg.h"
#include "Startup.h"
#include "TestBundle.h"
#include "UsersManualDlg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A text of the menu bar in the interface language.
QString menuText(const char* source) {
    return QCoreApplication::translate("Menu", source);
}

// The entry reached by the texts of its menus, in order ("&Edit", "Locations", ...).
QAction* menuEntry(QMenuBar* bar, const QStringList& texts) {
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& text : texts) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text)
                found = action;
        if (!found)
            return nullptr;
        if (found->menu())
            actions = found->menu()->actions();
    }
    return found;
}

struct Shown {
    bool window = false;
    bool visible = false;
    QSize size, minimum;
    QRect frame, screen;
};

Shown look(QWidget* w) {
    Shown s;
    s.window = w->isWindow();
    s.visible = w->isVisible();
    s.size = w->size();
    s.minimum = w->minimumSizeHint().expandedTo(w->minimumSize());
    s.frame = w->frameGeometry();
    s.screen = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    return s;
}

void expectUsable(const Shown& s) {
    EXPECT_TRUE(s.window);
    EXPECT_TRUE(s.visible);
    EXPECT_GE(s.size.width(), s.minimum.width());
    EXPECT_GE(s.size.height(), s.minimum.height());
    EXPECT_GE(s.size.width(), 200);
    EXPECT_GE(s.size.height(), 100);
    EXPECT_TRUE(s.screen.contains(s.frame))
        << "frame " << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x" << s.frame.height();
}

TEST(MenuDialogs, EveryEntryOpensAWindowOfItsOwnAtLeastItsMinimumSize) {
    const QLocale saved;
    for (const QString language : {"en", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        installTestBundle(language);
        const auto translators = installTranslations(*qApp, TAVO_LOCALE_DIR);
        Interface window(nullptr, QDate(2026, 5, 17));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QMenuBar* bar = window.menuBar();

        // The two modal dialogs, looked at and closed from their own loop.
        const struct {
            QStringList path;
        } modal[] = {
            {{menuText("&Edit"), menuText("&Preferences...")}},
            {{menuText("&Edit"), menuText("Locations"), menuText("Location &Manager...")}},
        };
        for (const auto& entry : modal) {
            SCOPED_TRACE(entry.path.join(" > ").toStdString());
            QAction* action = menuEntry(bar, entry.path);
            ASSERT_NE(action, nullptr);
            Shown shown;
            auto answer = whenModal([&shown](QWidget* dialog) {
                shown = look(dialog);
                dialog->close();
                if (dialog->isVisible())
                    static_cast<QDialog*>(dialog)->reject();
            });
            // A dialog that never became a window is no modal widget: no
            // answer reaches it, and it is ended here so that the test fails
            // instead of waiting for ever.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [&window, &shown] {
                for (QDialog* dialog : window.findChildren<QDialog*>())
                    if (dialog->isVisible()) {
                        shown = look(dialog);
                        dialog->done(QDialog::Rejected);
                    }
            });
            guard.start(7000);
            action->trigger();
            guard.stop();
            EXPECT_TRUE(answer->answered);
            expectUsable(shown);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }

        // The windows that stay: created on first use or owned by the menu bar.
        Menu* menu = window.menu();
        const struct {
            QStringList path;
            std::function<QWidget*()> widget;
        } lasting[] = {
            {{menuText("&Tools"), menuText("&Date Converter...")},
             [menu] { return static_cast<QWidget*>(menu->dateConverter()); }},
            {{menuText("&Windows"), menuText("&Results...")}, [menu] { return menu->resultDlg(); }},
            {{menuText("&Windows"), menuText("&Logs...")}, [menu] { return menu->logDlg(); }},
            {{menuText("&Help"), menuText("User's Manual")},
             [menu] { return static_cast<QWidget*>(menu->usersManual()); }},
            {{menuText("&Help"), menuText("&About Tavo")},
             [menu] { return static_cast<QWidget*>(menu->about()); }},
        };
        for (const auto& entry : lasting) {
            SCOPED_TRACE(entry.path.join(" > ").toStdString());
            QAction* action = menuEntry(bar, entry.path);
            ASSERT_NE(action, nullptr);
            action->trigger();
            QWidget* shown = entry.widget();
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            expectUsable(look(shown));
            shown->close();
        }
    }
    QLocale::setDefault(saved);
}

} // namespace
