/*
 * Answers modal windows while the code that opened them is still blocked in exec(). Each arming
 * function creates a shared ModalAnswer, hands its answer to poll() and returns at once; the
 * timers of poll() then run in whichever event loop is active, including the dialog's own. An
 * answer therefore has to be armed before the window is opened, and its state read after the
 * opening call returns. The shared pointer keeps the state alive for the timers even if the test
 * drops it.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Polls every 10 ms for a visible modal window of type W, then acts on it a
// little later, from its own event loop: a window shown but not yet in exec()
// would miss the answer. Other modal windows are left to their own answers.
template <class W>
void poll(std::shared_ptr<ModalAnswer> state, std::function<void(W*)> answer, int triesLeft) {
    QTimer::singleShot(10, [state, answer, triesLeft] {
        // The cast gives null both when no modal window is active and when it has another type;
        // either way one try is used up and polling goes on.
        if (W* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
            // The window may be destroyed during the 20 ms wait; QPointer then turns null instead
            // of dangling.
            QPointer<W> target(modal);
            QTimer::singleShot(20, [state, answer, target, triesLeft] {
                if (target && target->isVisible()) {
                    state->answered = true;
                    answer(target);
                } else if (triesLeft > 0) {
                    poll(state, answer, triesLeft - 1);
                }
            });
        } else if (triesLeft > 0) {
            poll(state, answer, triesLeft - 1);
        }
    });
}

} // namespace

std::shared_ptr<ModalAnswer> whenModal(std::function<void(QWidget*)> answer) {
    auto state = std::make_shared<ModalAnswer>();
    poll<QWidget>(state, std::move(answer), 500);
    return state;
}

std::shared_ptr<ModalAnswer> answerMessageBox(QMessageBox::StandardButton button) {
    auto state = std::make_shared<ModalAnswer>();
    poll<QMessageBox>(
        state,
        [state, button](QMessageBox* box) {
            // Copied before the click, which ends the box's exec() and may lead to its
            // destruction.
            state->text = box->text();
            state->informativeText = box->informativeText();
            box->button(button)->click();
        },
        500);
    return state;
}

std::shared_ptr<ModalAnswer> answerFileDialog(const QString& path) {
    auto state = std::make_shared<ModalAnswer>();
    poll<QFileDialog>(
        state,
        [path](QFileDialog* dialog) {
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed as a user would: selectFile() alone may still be waiting
            // for the folder's listing when the dialog returns.
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
                edit->setText(path);
            else
                dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class and still runs the override.
            static_cast<QDialog*>(dialog)->accept();
        },
        500);
    return state;
}

std::shared_ptr<ModalAnswer> answerPrintDialog(const QString& path, bool* presetToPdf) {
    return whenModal([path, presetToPdf](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        // Another modal window is closed so that the blocked caller can return. `answered` is true
        // even then, but *presetToPdf keeps the caller's value.
        if (!dialog) {
            modal->close();
            return;
        }
        *presetToPdf = dialog->printer()->outputFormat() == QPrinter::PdfFormat;
        if (auto* name = dialog->findChild<QLineEdit*>("filename"))
            name->setText(path);
        dialog->accept();
    });
}

void printThroughTheDialog(QAction* print, const QString& path) {
    // An older file could pass for this print's output, or bring up a question about overwriting
    // it.
    QFile::remove(path);
    bool presetToPdf = false;
    const auto answer = answerPrintDialog(path, &presetToPdf);
    print->trigger();
    ASSERT_TRUE(answer->answered);
    EXPECT_TRUE(presetToPdf);
}

QAction* menuEntry(QMenuBar* bar, const QStringList& texts) {
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& text : texts) {
        // Reset at each level, so that a missing text gives null and not the parent menu's entry.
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

void runModal(QMenuBar* bar, const QStringList& entry, std::function<void(QWidget*)> use) {
    QAction* action = menuEntry(bar, entry);
    ASSERT_NE(action, nullptr);
    auto answer = whenModal(std::move(use));
    action->trigger();
    EXPECT_TRUE(answer->answered);
}
