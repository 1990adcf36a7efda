#pragma once
#include "engine/serialize/Enum.h"

namespace Engine {

/// Keyboard keys the game and its tools can ask about (developer shortcuts, tests).
AQ_ENUM(KeyCode, int, None = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9, J = 10, K = 11,
        L = 12, M = 13, N = 14, O = 15, P = 16, Q = 17, R = 18, S = 19, T = 20, U = 21, V = 22, W = 23,
        X = 24, Y = 25, Z = 26, Alpha0 = 30, Alpha1 = 31, Alpha2 = 32, Alpha3 = 33, Alpha4 = 34, Alpha5 = 35,
        Alpha6 = 36, Alpha7 = 37, Alpha8 = 38, Alpha9 = 39, Space = 40, Return = 41, Escape = 42,
        Backspace = 43, Tab = 44, LeftArrow = 50, RightArrow = 51, UpArrow = 52, DownArrow = 53,
        LeftShift = 60, RightShift = 61, LeftControl = 62, RightControl = 63, F1 = 71, F2 = 72, F3 = 73,
        F4 = 74, F5 = 75, F6 = 76, F7 = 77, F8 = 78, F9 = 79, F10 = 80, F11 = 81, F12 = 82)

}  // namespace Engine
