// Install-relative paths of the files the program reads beside its
// executable: the installed locations file, the translations folder, and the
// locations file in use (the setting "Data/Place").
#pragma once

#include <QString>

class TavoDataPath {
public:
    // <application folder>/data/Tavo-coor-regions.dat
    static QString getLocationPath();
    // <application folder>/locale//
    static QString getLocalePath();
    // The setting "Data/Place", getLocationPath() when absent.
    static QString resolveLocationPath();
    // True when the locations file in use is the installed one (exact text).
    static bool isDefaultlocationPath();
};
