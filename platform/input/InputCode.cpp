/*
 * Translates between numeric input codes and readable names through one constant table. Lookup by
 * code uses binary search and lookup by name scans the rows. The two range tests build on the
 * first, so a code without a row belongs to neither group.
 */
#include "platform/input/InputCode.h"

#include <algorithm>
#include <iterator>

namespace eng {
namespace {

struct Named {
  int code;
  // Points at a string literal, so the views that Name returns stay valid for the whole run.
  std::string_view name;
};

// Key names as desktop players know them from their own system's key lists.
constexpr Named kNames[] = {
    {4, "A"},
    {5, "B"},
    {6, "C"},
    {7, "D"},
    {8, "E"},
    {9, "F"},
    {10, "G"},
    {11, "H"},
    {12, "I"},
    {13, "J"},
    {14, "K"},
    {15, "L"},
    {16, "M"},
    {17, "N"},
    {18, "O"},
    {19, "P"},
    {20, "Q"},
    {21, "R"},
    {22, "S"},
    {23, "T"},
    {24, "U"},
    {25, "V"},
    {26, "W"},
    {27, "X"},
    {28, "Y"},
    {29, "Z"},
    {30, "1"},
    {31, "2"},
    {32, "3"},
    {33, "4"},
    {34, "5"},
    {35, "6"},
    {36, "7"},
    {37, "8"},
    {38, "9"},
    {39, "0"},
    {40, "Return"},
    {41, "Escape"},
    {42, "Backspace"},
    {43, "Tab"},
    {44, "Space"},
    {45, "-"},
    {46, "="},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {57, "CapsLock"},
    {58, "F1"},
    {59, "F2"},
    {60, "F3"},
    {61, "F4"},
    {62, "F5"},
    {63, "F6"},
    {64, "F7"},
    {65, "F8"},
    {66, "F9"},
    {67, "F10"},
    {68, "F11"},
    {69, "F12"},
    {73, "Insert"},
    {74, "Home"},
    {75, "PageUp"},
    {76, "Delete"},
    {77, "End"},
    {78, "PageDown"},
    {79, "Right"},
    {80, "Left"},
    {81, "Down"},
    {82, "Up"},
    {84, "Keypad /"},
    {85, "Keypad *"},
    {86, "Keypad -"},
    {87, "Keypad +"},
    {88, "Keypad Enter"},
    {89, "Keypad 1"},
    {90, "Keypad 2"},
    {91, "Keypad 3"},
    {92, "Keypad 4"},
    {93, "Keypad 5"},
    {94, "Keypad 6"},
    {95, "Keypad 7"},
    {96, "Keypad 8"},
    {97, "Keypad 9"},
    {98, "Keypad 0"},
    {99, "Keypad ."},
    {224, "Left Ctrl"},
    {225, "Left Shift"},
    {226, "Left Alt"},
    {228, "Right Ctrl"},
    {229, "Right Shift"},
    {230, "Right Alt"},
    {InputCode::kMouse + 1, "Left click"},
    {InputCode::kMouse + 2, "Middle click"},
    {InputCode::kMouse + 3, "Right click"},
    {InputCode::kMouse + 4, "Mouse 4"},
    {InputCode::kMouse + 5, "Mouse 5"},
    {InputCode::kPad + 0, "Pad A"},
    {InputCode::kPad + 1, "Pad B"},
    {InputCode::kPad + 2, "Pad X"},
    {InputCode::kPad + 3, "Pad Y"},
    {InputCode::kPad + 4, "Pad Back"},
    {InputCode::kPad + 6, "Pad Start"},
    {InputCode::kPad + 7, "Pad L stick"},
    {InputCode::kPad + 8, "Pad R stick"},
    {InputCode::kPad + 9, "Pad LB"},
    {InputCode::kPad + 10, "Pad RB"},
    {InputCode::kPad + 11, "Pad Up"},
    {InputCode::kPad + 12, "Pad Down"},
    {InputCode::kPad + 13, "Pad Left"},
    {InputCode::kPad + 14, "Pad Right"},
    {InputCode::kLeftTrigger, "Pad LT"},
    {InputCode::kRightTrigger, "Pad RT"},
};

}  // namespace

// The binary search needs the table in ascending order of code, so a new row must go in at its
// sorted place or lookups can miss it and others.
std::string_view InputCode::Name(int code) {
  const auto it = std::lower_bound(std::begin(kNames), std::end(kNames), code,
                                   [](const Named& n, int c) { return n.code < c; });
  // The search gives the first row whose code is not less than the one asked for, so equality
  // still has to be checked: 50 has no row and lands on 51, ";", and the result is empty. The end
  // test comes first because a code above the last row leaves nothing to read.
  return it != std::end(kNames) && it->code == code ? it->name : std::string_view();
}

// Scans in order because the table is sorted by code, not by name. The match is exact, including
// case: "1" gives 30, "Keypad 1" gives 89 and "space" gives nothing.
std::optional<int> InputCode::ByName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.code;
  return std::nullopt;
}

// Relies on key and mouse codes lying below kPad. The name test rejects negative codes and gaps
// such as 50.
bool InputCode::IsKeyOrMouse(int code) { return code < kPad && !Name(code).empty(); }

// Takes the named codes from kPad up, so a code can never pass both tests. One without a row, such
// as kPad + 5, passes neither.
bool InputCode::IsPad(int code) { return code >= kPad && !Name(code).empty(); }

}  // namespace eng
