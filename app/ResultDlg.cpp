#include "ResultDlg.h"

#include "FitToScreen.h"
#include "FreedMemory.h"
#include "ResultGrid.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "SaveDialog.h"
#include "TablePrinter.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

ResultDlg::ResultDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      tabs_(new ResultTab(this)), toolBar_(new QToolBar(tr("Actions"), this)) {
    saveAll_ = toolBar_->addAction(QIcon(":/intf/save-as.svg"), tr("&Save All..."));
    connect(saveAll_, &QAction::triggered, this, &ResultDlg::saveTabs);
    printAll_ = toolBar_->addAction(QIcon(":/intf/print.svg"), tr("&Print All..."));
    connect(printAll_, &QAction::triggered, this, &ResultDlg::printTabs);
    closeAll_ = toolBar_->addAction(QIcon(":/intf/clear.svg"), tr("&Close All"));
    connect(closeAll_, &QAction::triggered, this, &ResultDlg::closeTabs);
    toolBar_->setEnabled(false);
    connect(tabs_, qOverload<int>(&ResultTab::tabRemoved), this, &ResultDlg::enableToolBar);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(toolBar_);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    setWindowTitle(tr("Results"));
    setWindowIcon(QIcon(":/logo/tavo.png"));
    setMinimumSize(500, 550);
    fitToScreen(this);
}

void ResultDlg::addResult(const Results& results, const QString& longitude, const QString& latitude,
                          const QString& altitude) {
    auto page = std::make_unique<ResultPage>();
    page->set(results, longitude, latitude, altitude);
    const QString tip = page->getTabToolTip();
    ResultPage* added = page.get();
    const int index = tabs_->addTab(page.release(), "#" + QString::number(tabCounter_));
    tabs_->setCurrentIndex(index);
    tabs_->setTabToolTip(index, tip);
    tabs_->setTabIcon(index, results.icon);
    toolBar_->setEnabled(true);
    ++tabCounter_;
    if (!isVisible())
        fitWidthToPage(*added);
    // The caller's records of a big table go once it returns: hand their
    // memory back then.
    QTimer::singleShot(0, this, [] { returnFreedMemory(); });
}

void ResultDlg::fitWidthToPage(ResultPage& page) {
    ResultGrid* grid = page.grid();
    const QHeaderView* header = grid->horizontalHeader();
    int table = 0;
    for (int c = 0; c < header->count(); ++c)
        table += std::max(grid->sizeHintForColumn(c), header->sectionSizeHint(c));
    table += grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    // What the window needs around the grid, from the layouts' hints with
    // the grid held at the table's width for a moment. The widgets between
    // the grid and the window cache their hints: refresh them at each step.
    const auto windowHint = [this, &page] {
        page.updateGeometry();
        tabs_->updateGeometry();
        layout()->invalidate();
        return sizeHint();
    };
    const QSize natural = windowHint();
    const int minimum = grid->minimumWidth();
    grid->setMinimumWidth(table);
    const int wanted = windowHint().width();
    grid->setMinimumWidth(minimum);
    windowHint();

    // A window never shown has no size of its own yet: it takes its layout's
    // natural one, widened for the table, within the screen.
    if (!shownBefore_) {
        fitToScreen(this, QSize(std::max(natural.width(), wanted), natural.height()));
        return;
    }
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window manager's border around the window, known once it was shown.
    const int frame = frameGeometry().width() - geometry().width();
    const int fitted = std::max({width(), minimumWidth(), std::min(wanted, available.width() - frame)});
    resize(fitted, std::max(height(), minimumHeight()));
    // A window shown before keeps its place, but not across the screen's edge.
    const int overflow = frameGeometry().right() - available.right();
    if (overflow > 0)
        move(std::max(available.left(), x() - overflow), y());
}

void ResultDlg::addResultList(const QList<Results>& list, const QString& longitude, const QString& latitude,
                              const QString& altitude) {
    for (const Results& results : list)
        addResult(results, longitude, latitude, altitude);
}

void ResultDlg::enableToolBar(int pageCount) {
    toolBar_->setEnabled(pageCount != 0);
}

void ResultDlg::closeTabs() {
    while (tabs_->count() > 0) {
        QWidget* page = tabs_->widget(0);
        tabs_->removeTab(0);
        delete page;
    }
    returnFreedMemory();
    toolBar_->setEnabled(false);
    tabCounter_ = 0;
}

// Every page's text, each followed by its separator.
void ResultDlg::writeAllPages(QTextStream& out, TableContent::FormatType format) const {
    const QString separator = format == TableContent::TxtFormat ? "\n---\n" : "\n\n";
    for (int i = 0; i < tabs_->count(); ++i) {
        const ResultPage* page = tabs_->page(i);
        TableContent::writePage(out, format, page->details(), *page->model());
        out << separator;
    }
}

QString ResultDlg::allContent(TableContent::FormatType format) const {
    QString text;
    QTextStream out(&text);
    writeAllPages(out, format);
    out.flush();
    return text;
}

bool ResultDlg::saveTabsTo(const QString& fileName, TableContent::FormatType format) const {
    return writeTextFile(fileName, [&](QTextStream& out) { writeAllPages(out, format); });
}

void ResultDlg::saveTabs() {
    if (const auto answer = saveDialog(this))
        saveTabsTo(answer->first, answer->second);
}

// The TXT text of every page, each followed by the separator of the saved
// text, with its table's header: each page is printed in a font of its own.
static QList<PrintedText> printedTabs(const ResultDlg& dlg) {
    QList<PrintedText> printed;
    for (int i = 0; i < dlg.tabs()->count(); ++i) {
        const ResultPage* page = dlg.tabs()->page(i);
        printed.append({page->getContent(TableContent::TxtFormat) + "\n---\n",
                        {TableContent::toTxtHeader(*page->model())}});
    }
    return printed;
}

void ResultDlg::printTabsTo(QPrinter& printer) const {
    printTexts(printedTabs(*this), printer);
}

void ResultDlg::printTabs() {
    printWithDialog(printedTabs(*this), this);
}

void ResultDlg::closeEvent(QCloseEvent* event) {
    Q_EMIT resultClosed();
    QDialog::closeEvent(event);
}

void ResultDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    shownBefore_ = true;
    Q_EMIT resultShown();
}
