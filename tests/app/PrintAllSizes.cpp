/*
 * Prints each page alone, then all pages together, and reads the font sizes back from the PDF
 * files. The single printouts come first because their sizes are the reference for the joint one.
 */
#include "PrintAllSizes.h"

#include "ModalAnswer.h"
#include "PdfText.h"
#include "ResultDlg.h"
#include "ResultTab.h"

#include <QAction>

QString printAllSizeFault(ResultDlg& dlg, const QString& stem, QList<double>& alone_pt) {
    alone_pt.clear();
    ResultTab* tabs = dlg.tabs();
    for (int t = 0; t < tabs->count(); ++t) {
        // The tab's print action works on the current page, so the page is selected first.
        tabs->setCurrentIndex(t);
        const QString path = QString("%1-alone-%2.pdf").arg(stem).arg(t);
        printThroughTheDialog(tabs->printAction(), path);
        const QList<double> sizes_pt = pdfFontSizes(path);
        if (sizes_pt.isEmpty())
            return "no text in " + path;
        alone_pt << sizes_pt.first();
        const QString fault = sizeFault(sizes_pt, alone_pt.last());
        if (!fault.isEmpty())
            return QString("page %1 alone: %2").arg(t).arg(fault);
    }
    const QString path = stem + "-all.pdf";
    printThroughTheDialog(dlg.printAllAction(), path);
    const QList<QList<double>> sizes_pt = pdfSizesByText(path, "---");
    // Checked before the loop, which uses one index for both lists.
    if (sizes_pt.size() != alone_pt.size())
        return QString("%1 texts printed for %2 pages").arg(sizes_pt.size()).arg(alone_pt.size());
    for (int t = 0; t < sizes_pt.size(); ++t) {
        const QString fault = sizeFault(sizes_pt[t], alone_pt[t]);
        if (!fault.isEmpty())
            return QString("page %1 with the others: %2").arg(t).arg(fault);
    }
    return QString();
}
