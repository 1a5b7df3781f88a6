#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/Script.h"
#include "app/sim/ScriptLexer.h"
#include "app/sim/Statement.h"

namespace sim {

/// Reads scenario scripts. Every statement is checked as it is read (forms, numbers, component types,
/// fields and operations against the type registry), so a bad script is refused before anything runs,
/// with one "line N: ..." error per bad line.
class ScriptParser {
 public:
  /// Parses a whole script; bad lines are listed in the result's errors.
  static Script Parse(std::string_view text);
  /// Reads and parses a script file; an unreadable file is one error.
  static Script ParseFile(const std::string& path);
  /// Parses one line: nothing for a blank or comment line; throws ScriptError naming the line otherwise.
  static std::optional<Statement> ParseLine(std::string_view line, int lineNumber);

 private:
  enum class Context { Value, Object };

  ScriptParser(const ScriptLexer& lexer, int line) : lexer_(lexer), tokens_(lexer.Tokens()), line_(line) {}

  Statement::Action ParseStatement();
  Statement::Action ParseAction();
  Statement::Action ParseStore();
  Statement::Action ParseClock();
  Statement::Action ParseLoad();
  Statement::Action ParseCall();
  Statement::Action ParseSet();
  Statement::Action ParseTouch();
  Statement::Action ParseTeleport();
  Statement::Action ParseShooter(Statement::Shooter::Action action);
  Statement::Action ParseApp();
  Statement::Action ParseExpectLog();
  // A recording's statements (ScriptParserReplay.cpp); null when `word` is none of them.
  std::optional<Statement::Action> ParseReplay(const std::string& word);
  Statement::Action ParseInput();
  /// A truncated recording keeps the statements it holds whole (ScriptParserReplay.cpp).
  static void AcceptTruncatedRecording(Script& script, const std::vector<int>& errorLines);

  ValueExpression ParseValue(Context context);
  void ParseSteps(ValueExpression& value);
  ValueExpression ParseObject();
  Condition ParseCondition();
  const eng::TypeInfo& ParseTypeName();
  void CheckArgument(const ValueExpression& arg, eng::ArgKind kind, const std::string& what) const;

  double ParseNumber(const char* what);
  long ParseWhole(const char* what, long min, long max);
  std::string ParseName(const char* what);
  const Token* Peek(size_t ahead = 0) const;
  const Token& Next(const char* expected);
  bool AcceptWord(const char* word);
  bool AcceptSymbol(const char* symbol);
  void ExpectEnd() const;
  std::string TextOf(size_t firstToken, size_t endToken) const;
  [[noreturn]] void Fail(const std::string& message) const;

  const ScriptLexer& lexer_;
  const std::vector<Token>& tokens_;
  int line_;
  size_t pos_ = 0;
};

}  // namespace sim
