#pragma once
// The texts of the built-in model and preload documents, one pair per version.

namespace orvel {
namespace internal {

extern const char* const kModels2019;
extern const char* const kPreload2019;
extern const char* const kModels2020;
extern const char* const kPreload2020;
extern const char* const kModels2021;
extern const char* const kPreload2021;
extern const char* const kModels2022;
extern const char* const kPreload2022;

} // namespace internal
} // namespace orvel
