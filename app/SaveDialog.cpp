#include "SaveDialog.h"

#include "TavoMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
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
    return writeTextFile(fileName, [&](QTextStream& out) { out << text; });
}

bool writeTextFile(const QString& fileName, const std::function<void(QTextStream&)>& write) {
    // The text goes to a temporary file beside the target, which replaces the
    // target only once everything is written: a full disk, a failed write or
    // a program stopped during the save leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    write(out);
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// A file name beside `fileName` that no file holds yet (the file is made empty).
bool scratchName(const QString& fileName, QTemporaryFile& scratch) {
    scratch.setFileTemplate(QFileInfo(fileName).absoluteFilePath() + ".XXXXXX");
    if (!scratch.open())
        return false;
    scratch.close();
    return true;
}

} // namespace

bool writeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& fill) {
    // QSettings writes the settings to a first scratch file (it may cut it
    // without a word); its text is written again through writeTextFile to a
    // second one, which a fresh QSettings reads back (QSettings keeps what it
    // wrote to a path, so the first file cannot be read back itself). When
    // every key reads back its value, the text is whole and replaces the target.
    QTemporaryFile first;
    QTemporaryFile second;
    if (!scratchName(fileName, first) || !scratchName(fileName, second))
        return false;
    QSettings written(first.fileName(), QSettings::IniFormat);
    fill(written);
    written.sync();
    if (written.status() != QSettings::NoError)
        return false;
    QFile file(first.fileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError || !writeTextFile(second.fileName(), text))
        return false;
    const QSettings read(second.fileName(), QSettings::IniFormat);
    const QStringList keys = written.allKeys();
    if (read.status() != QSettings::NoError || read.allKeys() != keys)
        return false;
    for (const QString& key : keys)
        if (read.value(key).toString() != written.value(key).toString())
            return false;
    return writeTextFile(fileName, text);
}
