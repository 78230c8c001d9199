// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the report's bytes go. The run builds its whole document in memory
// and hands it to a storage, which appends it to the file in one piece: the
// file storage is the real one, the memory storage serves tests and
// benchmarks, and tests inject failing ones.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_replace.hpp"

namespace sunrise::report {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // Appends the bytes; false when they could not all be written.
  virtual bool write(std::string_view bytes) = 0;
  // Writes out what is buffered and closes; false when that failed.
  virtual bool close() = 0;
};

// The document while the run builds it.
class DocumentSink final : public ReportSink {
 public:
  bool write(std::string_view bytes) override {
    bytes_ += bytes;
    return true;
  }
  bool close() override { return true; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class ReportStorage {
 public:
  virtual ~ReportStorage() = default;
  // Makes sure the folder exists; false when it cannot be created.
  virtual bool makeFolder(const std::filesystem::path& folder) = 0;
  // Appends the whole document to the file, creating it when missing, so
  // that no other writer comes between its bytes. False when it could not be
  // written whole; the file is then as it was before.
  virtual bool append(const std::filesystem::path& file, std::string_view document) = 0;
};

// The file system: each append writes the old bytes and the document into
// a new file and renames it over the old one (replaceFile), so that a run
// killed on the way leaves the file as it was.
class FileStorage final : public ReportStorage {
 public:
  FileStorage() = default;
  explicit FileStorage(files::WriteHooks hooks) : hooks_(std::move(hooks)) {}
  bool makeFolder(const std::filesystem::path& folder) override;
  bool append(const std::filesystem::path& file, std::string_view document) override;

 private:
  files::WriteHooks hooks_;
};

// Files kept in memory, path to bytes; appending works as on disk.
class MemoryStorage final : public ReportStorage {
 public:
  bool makeFolder(const std::filesystem::path& folder) override;
  bool append(const std::filesystem::path& file, std::string_view document) override;

  const std::map<std::filesystem::path, std::string>& files() const { return files_; }
  // The bytes of one file; empty when there is none.
  std::string bytes(const std::filesystem::path& file) const;
  // How many documents were appended.
  int appended() const { return appended_; }
  void clear() { files_.clear(); }

 private:
  std::map<std::filesystem::path, std::string> files_;
  int appended_ = 0;
};

// A path from UTF-8 text and back, on every platform.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace sunrise::report
