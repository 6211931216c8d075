/*
 * Keeps one counter per level and writes each line in that level's colour. Each change of the text
 * comes back through contentChanged, which emits the total, so the counters must be updated before
 * the text is.
 */
#include "LogDlg.h"

#include "FitToScreen.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

LogDlg::LogDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      text_(new QTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Reset, this)) {
    qRegisterMetaType<LogDlg::LogLevel>("LogDlg::LogLevel");
    text_->setReadOnly(true);
    connect(text_, &QTextEdit::textChanged, this, &LogDlg::contentChanged);
    buttons_->button(QDialogButtonBox::Reset)->setEnabled(false);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QWidget::close);
    // The clicked signal arrives for Close as well, so clearContent tests the button's role.
    connect(buttons_, &QDialogButtonBox::clicked, this, &LogDlg::clearContent);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons_);

    setWindowTitle(tr("Logs"));
    setWindowIcon(QIcon(":/logo/tavo.png"));
    setMinimumSize(600, 400);
    fitToScreen(this);
}

void LogDlg::add(LogLevel level, const QString& text) {
    // Moving the cursor drops a selection, which setTextColor would otherwise recolour.
    text_->moveCursor(QTextCursor::Start);
    switch (level) {
    case InfoLevel:
        ++infoCount_;
        text_->setTextColor(Qt::black);
        break;
    case WarningLevel:
        ++warningCount_;
        text_->setTextColor(Qt::blue);
        break;
    case ErrorLevel:
        ++errorCount_;
        text_->setTextColor(Qt::red);
        break;
    }
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + ": " + text;
    // The new paragraph takes the colour in force at the cursor, so the colour is chosen first.
    text_->append(line);
    buttons_->button(QDialogButtonBox::Reset)->setEnabled(true);
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

void LogDlg::addLog(LogDlg::LogLevel level, const QString& text) {
    add(level, text);
}

void LogDlg::contentChanged() {
    Q_EMIT logChanged(errorCount_ + warningCount_ + infoCount_);
}

void LogDlg::clearContent(QAbstractButton* button) {
    if (buttons_->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    // Zeroed before clear(), whose textChanged then reports a total of 0.
    errorCount_ = warningCount_ = infoCount_ = 0;
    buttons_->button(QDialogButtonBox::Reset)->setEnabled(false);
    text_->clear();
}

void LogDlg::closeEvent(QCloseEvent* event) {
    // Menu unchecks its Logs item on this signal.
    Q_EMIT logClosed();
    QDialog::closeEvent(event);
}
