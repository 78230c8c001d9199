#pragma once
// Where the report's bytes go. The run asks a storage for its folder and for
// the file opened for appending; the file storage is the real one, the memory
// storage serves tests and benchmarks, and tests inject failing ones.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sunrise::report {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // Appends the bytes; false when they could not all be written.
  virtual bool write(std::string_view bytes) = 0;
  // Writes out what is buffered and closes; false when that failed.
  virtual bool close() = 0;
};

class ReportStorage {
 public:
  virtual ~ReportStorage() = default;
  // Makes sure the folder exists; false when it cannot be created.
  virtual bool makeFolder(const std::filesystem::path& folder) = 0;
  // Opens the file for appending, creating it when missing; null when it
  // cannot be opened, and then no file has been made.
  virtual std::unique_ptr<ReportSink> openForAppend(const std::filesystem::path& file) = 0;
};

// The file system.
class FileStorage final : public ReportStorage {
 public:
  bool makeFolder(const std::filesystem::path& folder) override;
  std::unique_ptr<ReportSink> openForAppend(const std::filesystem::path& file) override;
};

// Files kept in memory, path to bytes; appending works as on disk.
class MemoryStorage final : public ReportStorage {
 public:
  bool makeFolder(const std::filesystem::path& folder) override;
  std::unique_ptr<ReportSink> openForAppend(const std::filesystem::path& file) override;

  const std::map<std::filesystem::path, std::string>& files() const { return files_; }
  // The bytes of one file; empty when there is none.
  std::string bytes(const std::filesystem::path& file) const;
  // How many sinks were opened and how many of them were closed again.
  int opened() const { return opened_; }
  int closed() const { return closed_; }
  void clear() { files_.clear(); }

 private:
  class Sink;
  std::map<std::filesystem::path, std::string> files_;
  int opened_ = 0;
  int closed_ = 0;
};

// A path from UTF-8 text and back, on every platform.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace sunrise::report
