#pragma once
#include <optional>
#include <string_view>

namespace eng {

/// Keyboard keys the game and the UI read; backends map their scancodes onto these.
enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Count
};

/// Buttons of a standard pad, named by position (South is A on most pads).
enum class GamepadButton : int {
    South = 0, East, West, North,
    LeftShoulder, RightShoulder, Back, Start, Guide, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

/// Pad axes in -1..1 (triggers 0..1). Stick Y is positive up, as on screen.
enum class GamepadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// "Space", "A", "LeftArrow" ...; "None" for out-of-range values.
std::string_view KeyName(KeyCode key);
/// The key called `name` (as KeyName spells it, case-sensitive), or nullopt.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace eng
