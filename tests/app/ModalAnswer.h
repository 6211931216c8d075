// Driving modal windows from a test: the test arms an answer, then triggers
// the code that runs exec(); the answer runs on the modal window as soon as
// it is shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenuBar;
class QWidget;

// What happened to an armed answer.
struct ModalAnswer {
    bool answered = false;
    QString text;            // a message box's text
    QString informativeText; // a message box's informative text
};

// Runs `answer` on the next modal widget; gives up after about 5 s.
std::shared_ptr<ModalAnswer> whenModal(std::function<void(QWidget*)> answer);

// Presses `button` of the next message box and records its texts.
std::shared_ptr<ModalAnswer> answerMessageBox(QMessageBox::StandardButton button);

// Answers the next file dialog with `path` (an empty path cancels it).
std::shared_ptr<ModalAnswer> answerFileDialog(const QString& path);

// Answers the next print dialog as a user who keeps "Print to File (PDF)"
// and types the file's name; records whether the printer was preset to PDF.
std::shared_ptr<ModalAnswer> answerPrintDialog(const QString& path, bool* presetToPdf);

// Triggers `print` (a "Print..." action) and answers its print dialog with
// `path` as above, removing an older file first; fails the test unless the
// dialog came, preset to PDF.
void printThroughTheDialog(QAction* print, const QString& path);

// The entry reached by the texts of its menus, in order ("&Edit", "Locations", ...), or null.
QAction* menuEntry(QMenuBar* bar, const QStringList& texts);

// The modal dialog opened by the menu entry `entry`, handed to `use` from its own loop.
void runModal(QMenuBar* bar, const QStringList& entry, std::function<void(QWidget*)> use);
