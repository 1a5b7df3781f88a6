/*
 * Turns one script line into tokens in a single left-to-right pass that runs inside the
 * constructor, so a bad line throws instead of leaving a half-filled object. Each token keeps its
 * begin and end offsets in the line, from which Rest and the parser get back the source spelling.
 * The code without its comment is held as a view, so the line's buffer must outlive the lexer.
 */
#include "app/sim/ScriptLexer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/sim/ScriptError.h"

namespace sim {
namespace {

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The hyphen keeps statement names such as expect-log and set-string in one token.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }
// A number run also takes letters so "24h" or "1e-3" stay one token; it is a number only if all of it is.
bool IsNumberChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '+' || c == '-';
}
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

ScriptLexer::ScriptLexer(std::string_view line) : code_(line) { Lex(line); }

std::string ScriptLexer::Rest(size_t begin) const {
  if (begin >= code_.size()) return "";
  std::string_view rest = code_.substr(begin);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  return std::string(rest);
}

size_t ScriptLexer::LexString(std::string_view line, size_t at) {
  Token t;
  t.kind = Token::Kind::String;
  t.begin = at;
  size_t i = at + 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    char c = line[i];
    if (c == '\\') {
      if (i + 1 >= line.size()) break;
      const char e = line[++i];
      if (e == 'n')
        c = '\n';
      else if (e == 't')
        c = '\t';
      else if (e == '"' || e == '\\')
        c = e;
      else
        throw ScriptError(0, std::string("unknown escape \\") + e + " in a text (use \\\" \\\\ \\n \\t)");
    }
    t.text += c;
  }
  if (i >= line.size()) throw ScriptError(0, "a text in quotes is not closed");
  // The span takes in the quotes, while the token's text holds the decoded characters without
  // them.
  t.end = i + 1;
  tokens_.push_back(std::move(t));
  return i + 1;
}

void ScriptLexer::Lex(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') {
      // Cutting only the tail keeps the token offsets valid in the shortened view; a # inside
      // quotes does not get here, as LexString has consumed it.
      code_ = line.substr(0, i);
      break;
    }
    if (c == '"') {
      i = LexString(line, i);
      continue;
    }
    Token t;
    t.begin = i;
    // A sign starts a number only before a digit or a dot, so -5 is a number while a lone - is
    // refused as an unexpected character.
    const bool signedNumber =
        (c == '-' || c == '+') && i + 1 < line.size() && (IsDigit(line[i + 1]) || line[i + 1] == '.');
    if (IsDigit(c) || signedNumber) {
      size_t j = i + 1;
      while (j < line.size() && IsNumberChar(line[j])) ++j;
      t.text = std::string(line.substr(i, j - i));
      char* parsedEnd = nullptr;
      const double v = std::strtod(t.text.c_str(), &parsedEnd);
      // Decimal only: strtod would also take hexadecimal such as 0x10.
      const bool decimal = t.text.find_first_not_of("0123456789.eE+-") == std::string::npos;
      // The whole run must parse: 1e-3 is the number 0.001, while 24h, 1.2.3 and the overflowing
      // 1e999 become words.
      if (decimal && parsedEnd == t.text.c_str() + t.text.size() && std::isfinite(v)) {
        t.kind = Token::Kind::Number;
        t.number = v;
        // Judged by spelling, not by value: 2 is whole, 2.0 and 1e3 are not.
        t.integer = t.text.find_first_of(".eE") == std::string::npos;
      } else {
        t.kind = Token::Kind::Word;
      }
      i = j;
    } else if (IsWordStart(c)) {
      size_t j = i + 1;
      while (j < line.size() && IsWordChar(line[j])) ++j;
      t.kind = Token::Kind::Word;
      t.text = std::string(line.substr(i, j - i));
      i = j;
    } else if (c == '=' || c == '!' || c == '<' || c == '>') {
      const bool twoChars = i + 1 < line.size() && line[i + 1] == '=';
      if (!twoChars && (c == '=' || c == '!'))
        throw ScriptError(0, c == '=' ? "use == to compare" : "use != to compare");
      t.kind = Token::Kind::Compare;
      t.text = std::string(line.substr(i, twoChars ? 2 : 1));
      i += t.text.size();
    } else if (c == ':' || c == '.' || c == '[' || c == ']' || c == ',' || c == '{' || c == '}') {
      t.kind = Token::Kind::Symbol;
      t.text = std::string(1, c);
      ++i;
    } else {
      throw ScriptError(0, std::string("unexpected character '") + c + "'");
    }
    t.end = i;
    tokens_.push_back(std::move(t));
  }
  while (!code_.empty() && std::isspace(static_cast<unsigned char>(code_.back()))) code_.remove_suffix(1);
}

}  // namespace sim
