/*
 * Walks a folder, sorts what it finds and folds each file into one running hash, so equal folders
 * give equal texts.
 */
#include "app/sim/ContentVersion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace sim {
namespace {

void Mix(std::uint64_t& hash, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
}

}  // namespace

std::string ContentVersion::Of(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec || files.empty()) return "none";
  // Directory iteration has no fixed order; unsorted, the same folder could give two versions.
  std::sort(files.begin(), files.end());
  std::uint64_t hash = 0xcbf29ce484222325ull;
  std::vector<char> bytes;
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, contentDir, ec).generic_string();
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string size = std::to_string(bytes.size());
    // The + 1 takes in the closing zero byte, which keeps the fields apart: name a1 with size 2
    // differs from name a with size 12.
    Mix(hash, name.data(), name.size() + 1);
    Mix(hash, size.data(), size.size() + 1);
    Mix(hash, bytes.data(), bytes.size());
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace sim
