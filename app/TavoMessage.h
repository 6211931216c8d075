// The program's message boxes: the title "Tavo Message" (translated, through
// AppMsgXKT::replace) and the picture ":/intf/important.svg" at 32 by 32.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Gives `box` the program's title and picture.
void prepareTavoMessageBox(QMessageBox& box);

// A modal notice with `text` and one OK button.
void showTavoNotice(QWidget* parent, const QString& text);
