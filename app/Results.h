// One computed table as the results window shows, saves and prints it.
#pragma once

#include "ResultRows.h"

#include <QIcon>
#include <string>
#include <vector>

struct Results {
    std::string body;                // display name of the body (UTF-8); empty without body id
    std::string displayedText;       // the table's title, shown as "Coordinate"
    std::string info;                // may hold "<br>"
    std::vector<std::string> header; // column titles, the date column excluded
    std::string timeScale;
    std::vector<std::string> units; // unit name of every column, the date column first
    std::vector<std::string> names; // name of every column, the date column first
    ResultRows rows;                // column name -> cell text
    QIcon icon;
    bool withLocation = false;
};
