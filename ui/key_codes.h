#pragma once

// Key codes of the command keys, as the key tables name them.
namespace key_codes {
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kDelete = 46;
inline constexpr int kA = 65;
inline constexpr int kS = 83;
inline constexpr int kV = 86;
inline constexpr int kW = 87;
inline constexpr int kX = 88;
inline constexpr int kY = 89;
inline constexpr int kZ = 90;
}  // namespace key_codes

enum class MouseButton { Left, Right, Middle };
