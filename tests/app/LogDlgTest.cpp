// The log window: colours and counts by level, the logChanged totals, Reset,
// and closing that only hides.
#include "LogDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Drives a LogDlg through its public widgets and signals, with a new dialog in each test so that
// no lines or counts carry over. Lines go in through add(), then the tests read back the text, the
// counters, the button states and what QSignalSpy recorded. colourOfLine takes a zero-based line
// number and reads the colour from the text document itself.
QColor colourOfLine(const LogDlg& log, int line) {
    QTextBlock block = log.textEdit()->document()->findBlockByNumber(line);
    // Only the first run of the line is read, here the one that starts with the time stamp; the
    // line must exist and hold text.
    return block.begin().fragment().charFormat().foreground().color();
}

TEST(LogDlg, StartsEmptyWithResetDisabled) {
    LogDlg log;
    EXPECT_TRUE(log.textEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(log.textEdit()->isReadOnly());
    EXPECT_FALSE(log.buttonBox()->button(QDialogButtonBox::Reset)->isEnabled());
}

TEST(LogDlg, EachLevelHasItsColourCountAndTotal) {
    LogDlg log;
    QSignalSpy changed(&log, &LogDlg::logChanged);
    log.add(LogDlg::ErrorLevel, "first");
    // last() needs a non-empty list, so the test stops here if no signal came.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
    log.add(LogDlg::WarningLevel, "second");
    log.add(LogDlg::InfoLevel, "third");
    // The signal carries the total over all levels: 1 after the first line, 3 after the third.
    EXPECT_EQ(changed.last().at(0).toInt(), 3);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(log.warningCount(), 1);
    EXPECT_EQ(log.infoCount(), 1);
    EXPECT_EQ(colourOfLine(log, 0), QColor(Qt::red));
    EXPECT_EQ(colourOfLine(log, 1), QColor(Qt::blue));
    EXPECT_EQ(colourOfLine(log, 2), QColor(Qt::black));
    const QStringList lines = log.textEdit()->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QRegularExpression dated("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}: first$");
    EXPECT_TRUE(dated.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(log.buttonBox()->button(QDialogButtonBox::Reset)->isEnabled());
}

TEST(LogDlg, ResetEmptiesCountsAndDisablesItself) {
    LogDlg log;
    log.add(LogDlg::ErrorLevel, "a");
    log.add(LogDlg::InfoLevel, "b");
    // Created after the two add() calls, so whatever it records comes from the Reset click.
    QSignalSpy changed(&log, &LogDlg::logChanged);
    QPushButton* reset = log.buttonBox()->button(QDialogButtonBox::Reset);
    reset->click();
    EXPECT_TRUE(log.textEdit()->toPlainText().isEmpty());
    EXPECT_EQ(log.errorCount() + log.warningCount() + log.infoCount(), 0);
    EXPECT_FALSE(reset->isEnabled());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
}

TEST(LogDlg, CloseHidesKeepsLinesAndSignalsOnce) {
    LogDlg log;
    log.show();
    log.add(LogDlg::WarningLevel, "kept");
    QSignalSpy closed(&log, &LogDlg::logClosed);
    log.buttonBox()->button(QDialogButtonBox::Close)->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(log.isVisible());
    log.show();
    EXPECT_TRUE(log.textEdit()->toPlainText().endsWith("kept"));
    // Closing the window directly must signal as the button does; the spy's count is cumulative,
    // hence 2.
    log.close();
    EXPECT_EQ(closed.count(), 2);
}

} // namespace
