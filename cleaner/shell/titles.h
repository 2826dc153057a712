#pragma once

// The cleaner's idle window caption and application title, restored after every walk.
namespace zelvik {

inline constexpr const char* kWindowCaption = "[Zelvik] BRUDEX 2.6";
inline constexpr const char* kApplicationTitle = "Brudex 2.6";

} // namespace zelvik
