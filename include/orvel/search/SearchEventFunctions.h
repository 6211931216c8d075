#pragma once
// The callbacks through which a caller describes a function of time to the
// event searches (zero crossings, memoised zero crossings, extrema).

#include <functional>
#include <tuple>
#include <type_traits>

namespace orvel {

/// Four references to std::function objects that the caller owns and keeps
/// alive until the search returns; the bundle owns nothing.
///   evaluate        Value(Time): the function searched, sampled at a date;
///   convertToResult Result(Time, Kind, Value): the record of an event;
///   convertToFloat  Float(Value): the signed number standing for a value;
///   check           int(Value a, Value b), a at the earlier date: for the
///                   zero searches 0 no event between the dates, 1 an event
///                   lies between them (refined), 2 the earlier date is itself
///                   an event (recorded at once with its value).
/// The searches call them from several threads at once when they run in
/// parallel: they must be safe for that. An empty std::function fails with
/// std::bad_function_call at its first call.
template <typename Float, typename Kind, typename Value, typename Result, typename Time>
struct SearchEventFunctions {
    using EvaluateFunction = std::function<Value(Time)>;
    using ConvertToResultFunction = std::function<Result(Time, Kind, Value)>;
    using ConvertToFloatFunction = std::function<Float(Value)>;
    using CheckFunction = std::function<int(Value, Value)>;

    SearchEventFunctions(const EvaluateFunction& evaluate_, const ConvertToResultFunction& convertToResult_,
                         const ConvertToFloatFunction& convertToFloat_, const CheckFunction& check_)
        : evaluate(evaluate_), convertToResult(convertToResult_), convertToFloat(convertToFloat_),
          check(check_) {}

    const EvaluateFunction& evaluate;
    const ConvertToResultFunction& convertToResult;
    const ConvertToFloatFunction& convertToFloat;
    const CheckFunction& check;

    /// The number held by v in v's own unit (a plain number: v itself).
    static Float defaultConvertToFloat(Value v) {
        if constexpr (std::is_arithmetic_v<Value>) {
            return static_cast<Float>(v);
        } else {
            return static_cast<Float>(v.data());
        }
    }
    /// The record (t, k, v).
    static Result defaultConvertToResult(Time t, Kind k, Value v) { return Result(t, k, v); }
    /// The record (t, k), v dropped; the date alone for a kind that carries
    /// no data (a Result built from the date only).
    static Result defaultConvertNoValueToResult(Time t, Kind k, Value) {
        if constexpr (std::is_constructible_v<Result, Time, Kind>) {
            return Result(t, k);
        } else {
            (void)k;
            return Result(t);
        }
    }
    /// 1 whatever a and b.
    static int defaultCheck(Value, Value) { return 1; }
};

/// The date of a search result: the first element of a tuple, or the result
/// itself when it is a date. Result types of other shapes specialise this.
template <typename Result> struct SearchResultDate {
    static auto get(const Result& r) { return std::get<0>(r); }
};

} // namespace orvel
