#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/sim/Token.h"

namespace sim {

/// Splits one script line into tokens: words, numbers, "strings", the symbols : . [ ] , { } and the
/// comparisons == != < <= > >=. A `#` outside a string starts a comment.
class ScriptLexer {
 public:
  /// Tokenizes `line`; throws ScriptError (without a line number) on a character that has no place.
  explicit ScriptLexer(std::string_view line);

  const std::vector<Token>& Tokens() const { return tokens_; }
  /// The line without its comment and trailing blanks.
  std::string_view Code() const { return code_; }
  /// The code from offset `begin` to its end, trimmed.
  std::string Rest(size_t begin) const;

 private:
  void Lex(std::string_view line);
  size_t LexString(std::string_view line, size_t at);

  std::vector<Token> tokens_;
  std::string_view code_;
};

}  // namespace sim
