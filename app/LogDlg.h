// The log window: a read-only list of dated lines coloured by level (info
// black, warning blue, error red), with a count of the lines of each level.
// Closing it only hides it; Reset empties it.
#pragma once

#include <QDialog>
#include <QString>

class QAbstractButton;
class QDialogButtonBox;
class QTextEdit;

class LogDlg : public QDialog {
    Q_OBJECT
public:
    enum LogLevel { InfoLevel = 0, WarningLevel = 1, ErrorLevel = 2 };
    Q_ENUM(LogLevel)

    explicit LogDlg(QWidget* parent = nullptr);

    // Appends one line "<local ISO date-time>: <text>" at the end, in the
    // level's colour; a level outside the three keeps the current colour and
    // changes no counter.
    void add(LogLevel level, const QString& text);

    int errorCount() const { return errorCount_; }
    int warningCount() const { return warningCount_; }
    int infoCount() const { return infoCount_; }
    QTextEdit* textEdit() const { return text_; }
    QDialogButtonBox* buttonBox() const { return buttons_; }

public Q_SLOTS:
    void addLog(LogDlg::LogLevel level, const QString& text);
    void contentChanged();
    void clearContent(QAbstractButton* button);

Q_SIGNALS:
    void logChanged(int total);
    void logClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int errorCount_ = 0;
    int warningCount_ = 0;
    int infoCount_ = 0;
    QTextEdit* text_;
    QDialogButtonBox* buttons_;
};

Q_DECLARE_METATYPE(LogDlg::LogLevel)
