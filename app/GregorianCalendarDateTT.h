// The name under which the desktop program's signals and slots carry a
// Gregorian calendar date in TT.
#pragma once

#include "orvel/timescale/GregorianCalendarDate.h"

#include <QMetaType>

using GregorianCalendarDateTT = orvel::GregorianCalendarDate<orvel::TT>;

Q_DECLARE_METATYPE(GregorianCalendarDateTT)
