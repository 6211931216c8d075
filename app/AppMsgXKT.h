// Application-wide texts: the main window's title and the pass-through that
// every message-box title goes through.
#pragma once

#include <QString>

class AppMsgXKT {
public:
    // "Tavo - Orrery Tables", translated.
    static QString title();
    // Returns `text` unchanged.
    static QString replace(const QString& text);
};
