#include "SaveDialog.h"

#include "TavoMessage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextEdit>
#include <QTextStream>

void showUnsupportedFormatMessage() {
    QMessageBox box;
    prepareTavoMessageBox(box);
    box.setText(QCoreApplication::translate("SaveDialog", "<b>Unsupported format</b>"));
    box.setInformativeText(QCoreApplication::translate(
        "SaveDialog", "The selected format is not supported. Please choose another one."));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::optional<std::pair<QString, TableContent::FormatType>> saveDialog(QWidget* parent) {
    const QString name = QFileDialog::getSaveFileName(
        parent, QString(), QString(),
        QCoreApplication::translate("SaveDialog",
                                    "Supported files (*.txt *.csv);;Text files (*.txt);;CSV files (*.csv)"));
    if (name.isEmpty())
        return std::nullopt;
    const TableContent::FormatType format = TableContent::getFormatType(name);
    if (format == TableContent::UnsupportedFormat) {
        showUnsupportedFormatMessage();
        return std::nullopt;
    }
    return std::make_pair(name, format);
}

bool writeTextFile(const QString& fileName, const QString& text) {
    // The text goes to a temporary file beside the target, which replaces the
    // target only once everything is written: a full disk, a failed write or
    // a program stopped during the save leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << text;
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void printText(const QString& text, QPrinter& printer) {
    QTextEdit editor;
    editor.setPlainText(text);
    editor.print(&printer);
}

void printWithDialog(const QString& text, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("results.pdf");
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        printText(text, printer);
}
