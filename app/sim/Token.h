#pragma once

#include <cstddef>
#include <string>

namespace sim {

/// One piece of a script line, with where it stands in the line (for raw remainders and messages).
struct Token {
  enum class Kind { Word, Number, String, Symbol, Compare };
  Kind kind = Kind::Word;
  std::string text;      // the word, the symbol, the operator, or the string without quotes
  double number = 0;     // Number only
  bool integer = false;  // Number written without fraction or exponent
  size_t begin = 0;      // offsets in the line, end exclusive
  size_t end = 0;

  bool Is(Kind k, const char* t) const { return kind == k && text == t; }
  bool IsWord(const char* t) const { return Is(Kind::Word, t); }
  bool IsSymbol(const char* t) const { return Is(Kind::Symbol, t); }
};

}  // namespace sim
