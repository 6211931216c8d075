/*
 * Wraps three ERFA calendar routines as templates: arguments and results pass through double, and
 * ERFA's status code is returned unchanged, so the caller has to check it.
 */
#include "orvel/timescale/Vantis.h"

#include <erfa.h>

namespace orvel::vantis {

template <class T> int Cal2jd(int year, int month, int day, T* jd1, T* jd2) {
    // Zero is what the caller gets when ERFA rejects a year or month, as it then returns without
    // setting the outputs.
    double a = 0.0;
    double b = 0.0;
    const int status = eraCal2jd(year, month, day, &a, &b);
    *jd1 = static_cast<T>(a);
    *jd2 = static_cast<T>(b);
    return status;
}

template <class T> int Jd2cal(T jd1, T jd2, int* year, int* month, int* day, T* fraction) {
    double f = 0.0;
    const int status = eraJd2cal(static_cast<double>(jd1), static_cast<double>(jd2), year, month, day, &f);
    *fraction = static_cast<T>(f);
    return status;
}

template <class T> int Dat(int year, int month, int day, T fraction, T* taiMinusUtc_s) {
    double d = 0.0;
    const int status = eraDat(year, month, day, static_cast<double>(fraction), &d);
    *taiMinusUtc_s = static_cast<T>(d);
    return status;
}

template int Cal2jd<double>(int, int, int, double*, double*);
template int Jd2cal<double>(double, double, int*, int*, int*, double*);
template int Dat<double>(int, int, int, double, double*);

} // namespace orvel::vantis
