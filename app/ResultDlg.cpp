#include "ResultDlg.h"

#include "FreedMemory.h"
#include "ResultPage.h"
#include "ResultTab.h"
#include "SaveDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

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
}

void ResultDlg::addResult(const Results& results, const QString& longitude, const QString& latitude,
                          const QString& altitude) {
    auto page = std::make_unique<ResultPage>();
    page->set(results, longitude, latitude, altitude);
    const QString tip = page->getTabToolTip();
    const int index = tabs_->addTab(page.release(), "#" + QString::number(tabCounter_));
    tabs_->setCurrentIndex(index);
    tabs_->setTabToolTip(index, tip);
    tabs_->setTabIcon(index, results.icon);
    toolBar_->setEnabled(true);
    ++tabCounter_;
    // The caller's records of a big table go once it returns: hand their
    // memory back then.
    QTimer::singleShot(0, this, [] { returnFreedMemory(); });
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

QString ResultDlg::allContent(TableContent::FormatType format) const {
    const QString separator = format == TableContent::TxtFormat ? "\n---\n" : "\n\n";
    QString text;
    for (int i = 0; i < tabs_->count(); ++i)
        text += tabs_->page(i)->getContent(format) + separator;
    return text;
}

bool ResultDlg::saveTabsTo(const QString& fileName, TableContent::FormatType format) const {
    return writeTextFile(fileName, allContent(format));
}

void ResultDlg::saveTabs() {
    if (const auto answer = saveDialog(this))
        saveTabsTo(answer->first, answer->second);
}

void ResultDlg::printTabsTo(QPrinter& printer) const {
    printText(allContent(TableContent::TxtFormat), printer);
}

void ResultDlg::printTabs() {
    printWithDialog(allContent(TableContent::TxtFormat), this);
}

void ResultDlg::closeEvent(QCloseEvent* event) {
    Q_EMIT resultClosed();
    QDialog::closeEvent(event);
}

void ResultDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Q_EMIT resultShown();
}
