// The tab widget of the results window: one closable tab per page, and a
// context menu with "Save As...", "Print..." and "Close".
#pragma once

#include "TableContent.h"

#include <QTabWidget>

class QAction;
class QPrinter;
class ResultPage;

class ResultTab : public QTabWidget {
    Q_OBJECT
public:
    explicit ResultTab(QWidget* parent = nullptr);

    ResultPage* page(int index) const;
    QAction* saveAction() const { return saveAction_; }
    QAction* printAction() const { return printAction_; }
    QAction* closeAction() const { return closeAction_; }
    // Writes the current page to the file; false when it cannot be written.
    bool saveTo(const QString& fileName, TableContent::FormatType format) const;
    void printTo(QPrinter& printer) const;

public Q_SLOTS:
    void close(int index);
    void close();
    void save();
    void print();

Q_SIGNALS:
    // Also QTabWidget's removal hook: emitted with the removed index at every
    // removal, then by close(int) with the number of pages left.
    void tabRemoved(int count) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* saveAction_;
    QAction* printAction_;
    QAction* closeAction_;
};
