#pragma once

// The words the about picture shows, one line each: what the art tool letters into the picture
// and what the about box gives a screen reader in its place.
namespace about_words {
inline constexpr char kNameAndVersion[] = "Wavelark 2.0";
inline constexpr char kCredits[] = "a small skinned player \u00b7 Qt 6 and libmpv";
}  // namespace about_words
