// Keyboard keys the game reads (development shortcuts: letters, digits, arrows, space, escape...).
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace Engine {

enum class Key : uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Left, Right, Up, Down, Space, Escape, Enter, Tab, Backspace,
};
ENGINE_ENUM(Key, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0, Digit1, Digit2,
            Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Left, Right, Up, Down, Space, Escape, Enter, Tab,
            Backspace)

constexpr int kKeyCount = static_cast<int>(Key::Backspace) + 1;

}  // namespace Engine
