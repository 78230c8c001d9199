// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_sink.hpp"

#include <system_error>

namespace sunrise::report {

// An existing folder counts as success. The result of create_directories is ignored because it is
// false when nothing new was made; the second is_directory check decides instead. The error_code
// overloads report failure without throwing.
bool FileStorage::makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

bool FileStorage::append(const std::filesystem::path& file, std::string_view document) {
  return files::replaceFile(file, files::OldBytes::Kept, document, hooks_).has_value();
}

bool MemoryStorage::makeFolder(const std::filesystem::path&) {
  return true;
}

// A first append creates the entry empty, and later ones to the same path join on behind. The
// counter counts calls, not files.
bool MemoryStorage::append(const std::filesystem::path& file, std::string_view document) {
  files_[file] += document;
  ++appended_;
  return true;
}

// An unknown file reads as empty, just like one that was given an empty document.
std::string MemoryStorage::bytes(const std::filesystem::path& file) const {
  const auto found = files_.find(file);
  return found == files_.end() ? std::string() : found->second;
}

// Through char8_t the path takes the bytes as UTF-8 on every platform; a plain char string would
// be read in the system's own narrow encoding on Windows.
std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace sunrise::report
