/*
 * Saves, prints and closes the current page, with a context menu offering the three actions.
 * Saving and printing take the page's details and model through TableContent and do nothing
 * without a current page. Both ways of closing end in close(int), which deletes the page and then
 * reports how many are left.
 */
#include "ResultTab.h"

#include "FreedMemory.h"
#include "ResultPage.h"
#include "SaveDialog.h"
#include "TablePrinter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextStream>

ResultTab::ResultTab(QWidget* parent) : QTabWidget(parent) {
    setTabsClosable(true);
    setUsesScrollButtons(true);
    saveAction_ = new QAction(QIcon(":/intf/save-as.svg"), tr("&Save As..."), this);
    connect(saveAction_, &QAction::triggered, this, &ResultTab::save);
    printAction_ = new QAction(QIcon(":/intf/print.svg"), tr("&Print..."), this);
    connect(printAction_, &QAction::triggered, this, &ResultTab::print);
    closeAction_ = new QAction(QIcon(":/intf/clear.svg"), tr("&Close"), this);
    connect(closeAction_, &QAction::triggered, this, qOverload<>(&ResultTab::close));
    connect(this, &QTabWidget::tabCloseRequested, this, qOverload<int>(&ResultTab::close));
}

ResultPage* ResultTab::page(int index) const {
    return qobject_cast<ResultPage*>(widget(index));
}

void ResultTab::close(int index) {
    // removeTab takes the page out of the tabs without deleting it, so the pointer is fetched
    // while the index still leads to it.
    QWidget* page = widget(index);
    removeTab(index);
    delete page;
    returnFreedMemory();
    Q_EMIT tabRemoved(count());
}

void ResultTab::close() {
    // The tab's own close button sends this signal too, so the menu action takes the same path to
    // close(int).
    if (currentIndex() >= 0)
        Q_EMIT tabCloseRequested(currentIndex());
}

bool ResultTab::saveTo(const QString& fileName, TableContent::FormatType format) const {
    const ResultPage* current = page(currentIndex());
    // The page is written straight into the stream, without first building its whole text in
    // memory as getContent does.
    return current && writeTextFile(fileName, [&](QTextStream& out) {
               TableContent::writePage(out, format, current->details(), *current->model());
           });
}

void ResultTab::save() {
    if (!page(currentIndex()))
        return;
    if (const auto answer = saveDialog(this))
        saveTo(answer->first, answer->second);
}

// The TXT text of a page, its table's lines kept whole.
static PrintedText printedPage(const ResultPage& page) {
    return {page.getContent(TableContent::TxtFormat), {TableContent::toTxtHeader(*page.model())}};
}

void ResultTab::printTo(QPrinter& printer) const {
    if (const ResultPage* current = page(currentIndex()))
        printText(printedPage(*current), printer);
}

void ResultTab::print() {
    if (const ResultPage* current = page(currentIndex()))
        printWithDialog(printedPage(*current), this);
}

void ResultTab::contextMenuEvent(QContextMenuEvent* event) {
    if (count() == 0)
        return;
    QMenu menu(this);
    menu.addAction(saveAction_);
    menu.addAction(printAction_);
    menu.addSeparator();
    menu.addAction(closeAction_);
    menu.exec(event->globalPos());
}
