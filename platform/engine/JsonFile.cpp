/*
 * Turns JSON text or files into a Document holding either a value or an error message, without
 * throwing on bad syntax. Read loads the file through ReadText under a byte limit and hands the
 * text to Parse, which checks nesting depth before building the tree. The parser subclass records
 * the offset and reason of a failure, and Parse converts that offset to a line and column.
 */
#include "platform/engine/JsonFile.h"

#include <algorithm>
#include <fstream>

#include "platform/engine/Log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr std::size_t kExcerptChars = 80;
constexpr std::size_t kReasonChars = 160;

// The dots come on top of the limit: 200 bytes cut at 160 give 163.
std::string Bounded(std::string text, std::size_t limit) {
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

std::string Position(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the first bracket opens deeper than the limit, or npos. Counted before parsing, so no
// later step (building, quoting, freeing) ever walks a deeper tree.
std::size_t TooDeepAt(std::string_view text) {
  // Mismatched brackets may skew this count, but the parser stops at the first of them anyway.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets after it stay
      // uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonFile::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the tree as the library's own parser does, and keeps where and why it stopped.
class ErrorKeepingParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  // The false argument makes the base class record errors instead of throwing them.
  explicit ErrorKeepingParser(json& root) : json_sax_dom_parser(root, false) {}

  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
    // A number too large is reported where it starts; anything else where reading stopped.
    constexpr int kNumberOverflow = 406;
    const std::size_t stop = position > 0 ? position - 1 : 0;
    // For [1e999] the position is 6 and the token has 5 characters, so stop is 5 and the number
    // starts at offset 1.
    position_ = ex.id == kNumberOverflow && stop >= lastToken.size() ? stop + 1 - lastToken.size() : stop;
    // The library's text repeats the position and quotes the whole last token: keep only the reason.
    std::string what = ex.what();
    if (const std::size_t close = what.find("] "); what.starts_with("[json.exception.") && close != std::string::npos)
      what.erase(0, close + 2);
    if (what.starts_with("parse error at line "))
      if (const std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    if (const std::size_t lastRead = what.find("; last read: "); lastRead != std::string::npos) what.erase(lastRead);
    reason_ = Bounded(what, kReasonChars);
    // The base call marks the parser as errored and returns false, which ends the parse.
    return json_sax_dom_parser::parse_error(position, lastToken, ex);
  }

  std::size_t Position() const { return position_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::size_t position_ = 0;
  std::string reason_;
};

}  // namespace

JsonFile::Document JsonFile::Parse(std::string_view text, const std::string& source) {
  Document doc;
  doc.status = Status::Invalid;
  if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
    doc.error = source + ": not valid JSON at " + Position(text, at) + ": nested deeper than " +
                std::to_string(kMaxDepth) + " levels";
    return doc;
  }
  ErrorKeepingParser parser(doc.value);
  if (!json::sax_parse(text, &parser) || parser.is_errored()) {
    doc.error = source + ": not valid JSON at " + Position(text, parser.Position()) + ": " + parser.Reason();
    // Drops the partly built tree, so an invalid document does not expose half of its data.
    doc.value = json();
    return doc;
  }
  doc.status = Status::Ok;
  return doc;
}

bool JsonFile::ReadText(const std::string& file, std::size_t maxBytes, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open the file";
    return false;
  }
  text.clear();
  std::string chunk(64 * 1024, '\0');
  // The last, short read fails yet still delivers bytes, so gcount keeps the tail: 70,000 bytes
  // arrive as 65,536 and then 4,464.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Checked after every chunk, so an oversized file is given up at most one chunk past the
    // limit; exactly maxBytes passes.
    if (text.size() > maxBytes) {
      error = file + ": larger than " + std::to_string(maxBytes) + " bytes";
      text.clear();
      return false;
    }
  }
  return true;
}

JsonFile::Document JsonFile::Read(const std::string& file) {
  Document doc;
  std::string text;
  {
    // A file that cannot be opened returns the default Document here, before ReadText would turn
    // it into an error.
    std::ifstream probe(file, std::ios::binary);
    if (!probe) return doc;
  }
  if (!ReadText(file, kMaxBytes, text, doc.error)) {
    doc.status = Status::Invalid;
    return doc;
  }
  return Parse(text, file);
}

std::optional<json> JsonFile::ReadOrReport(const std::string& file) {
  Document doc = Read(file);
  if (doc.status == Status::Invalid) Log::Error(doc.error);
  if (doc.status != Status::Ok) return std::nullopt;
  return std::move(doc.value);
}

std::string JsonFile::Excerpt(const json& value) {
  if (value.is_object()) return value.empty() ? "{}" : "an object";
  if (value.is_array()) return value.empty() ? "[]" : "an array";
  // The replace handler substitutes invalid UTF-8, where the default one would throw while a
  // message is being put together.
  return Bounded(value.dump(-1, ' ', false, json::error_handler_t::replace), kExcerptChars);
}

}  // namespace eng
