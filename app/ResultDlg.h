// The results window: one tab per computed table, numbered "#0", "#1", ...
// in the order of arrival, with "Save All...", "Print All..." and "Close All"
// in its tool bar. Closing it only hides it. It opens wide enough for its
// table where the screen has room.
#pragma once

#include "Results.h"
#include "TableContent.h"

#include <QDialog>
#include <QList>

class QAction;
class QPrinter;
class QTextStream;
class QToolBar;
class ResultPage;
class ResultTab;

class ResultDlg : public QDialog {
    Q_OBJECT
public:
    explicit ResultDlg(QWidget* parent = nullptr);

    // Adds one page; the errors of ResultPage::set leave before the page is added.
    void addResult(const Results& results, const QString& longitude, const QString& latitude,
                   const QString& altitude);
    void addResultList(const QList<Results>& list, const QString& longitude, const QString& latitude,
                       const QString& altitude);

    ResultTab* tabs() const { return tabs_; }
    QToolBar* toolBar() const { return toolBar_; }
    QAction* saveAllAction() const { return saveAll_; }
    QAction* printAllAction() const { return printAll_; }
    QAction* closeAllAction() const { return closeAll_; }
    // The text of every page, each followed by the format's separator.
    QString allContent(TableContent::FormatType format) const;
    // Writes every page to the file; false when it cannot be written.
    bool saveTabsTo(const QString& fileName, TableContent::FormatType format) const;
    void printTabsTo(QPrinter& printer) const;

public Q_SLOTS:
    void closeTabs();
    void enableToolBar(int pageCount);
    void saveTabs();
    void printTabs();

Q_SIGNALS:
    void resultClosed();
    void resultShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void writeAllPages(QTextStream& out, TableContent::FormatType format) const;
    // Widens the hidden window to show the whole table of the page, within
    // the available screen; never narrower than now.
    void fitWidthToPage(ResultPage& page);

    ResultTab* tabs_;
    QToolBar* toolBar_;
    QAction* saveAll_;
    QAction* printAll_;
    QAction* closeAll_;
    int tabCounter_ = 0;
    bool shownBefore_ = false;
};
