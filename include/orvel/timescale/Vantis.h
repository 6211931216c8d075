#pragma once
// Thin wrappers over the ERFA calendar and leap-second routines.
//
// They call ERFA with doubles, copy the outputs into the caller's number type
// and return ERFA's status unchanged: no check, no message. Messages of the
// callers name them "vantis::cal2jd", "vantis::jd2cal", "vantis::dat".
// Instantiated for T = double.

namespace orvel::vantis {

/// eraCal2jd: Gregorian year, month, day to the two-part Julian day of 0h
/// (2400000.5 and the modified Julian day). Status 0 ok, -1 year before
/// -4799, -2 month outside 1..12, -3 day outside the month (outputs are
/// still written for -3).
template <class T> int Cal2jd(int year, int month, int day, T* jd1, T* jd2);

/// eraJd2cal: two-part Julian day to Gregorian year, month, day and the
/// fraction of that day from 0h. Status 0 ok, -1 outside -68569.5 .. 1e9.
template <class T> int Jd2cal(T jd1, T jd2, int* year, int* month, int* day, T* fraction);

/// eraDat: TAI-UTC in seconds at a UTC date and fraction of that day.
/// Status 0 ok, 1 dubious year, -1 bad year, -2 bad month, -3 bad day,
/// -4 bad fraction, -5 internal error.
template <class T> int Dat(int year, int month, int day, T fraction, T* taiMinusUtc_s);

extern template int Cal2jd<double>(int, int, int, double*, double*);
extern template int Jd2cal<double>(double, double, int*, int*, int*, double*);
extern template int Dat<double>(int, int, int, double, double*);

} // namespace orvel::vantis
