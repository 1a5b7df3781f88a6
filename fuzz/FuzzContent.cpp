/*
 * Gives a harness a private content folder, writes inputs into it and deletes it on destruction.
 */
#include "fuzz/FuzzContent.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace fuzz {

namespace fs = std::filesystem;

FuzzContent::FuzzContent() {
  std::string pattern = (fs::temp_directory_path() / "sniper-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
  // real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  dir_ = pattern;
  eng::Log::SetConsole(false);
}

FuzzContent::~FuzzContent() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string FuzzContent::Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
  const fs::path file = fs::path(dir_) / relative;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, before the path is returned to a
  // reader.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file.string();
}

std::string FuzzContent::Write(const std::string& relative, const std::string& text) const {
  return Write(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void FuzzContent::QuietLog() { eng::Log::ClearCapture(); }

}  // namespace fuzz
