// The type sizes that "Print All" gives the tables of a results window
// against those they are printed in alone, read back from the PDF files.
#pragma once

#include <QList>
#include <QString>

class ResultDlg;

// Prints every page of `dlg` alone through its tab's "Print..." to
// `stem`-alone-<index>.pdf, then all of them through "Print All..." to
// `stem`-all.pdf, each through the print dialog; every text of a page's text
// ends with the line "---". Fills `alone_pt` with the size of each page's
// text printed alone and returns what keeps the printout of all from showing
// each page's text in that size: a page printed alone in more than one size,
// a text of another size, or another number of texts. Empty when none.
QString printAllSizeFault(ResultDlg& dlg, const QString& stem, QList<double>& alone_pt);
