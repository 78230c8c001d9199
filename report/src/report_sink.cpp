#include "report/report_sink.hpp"

#include <fstream>
#include <system_error>

namespace sunrise::report {
namespace {

class FileSink final : public ReportSink {
 public:
  explicit FileSink(std::ofstream stream) : stream_(std::move(stream)) {}

  bool write(std::string_view bytes) override {
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const bool ok = stream_.good();
    // A failed write (disk full) must not stop the following ones from being tried.
    stream_.clear();
    return ok;
  }

  bool close() override {
    stream_.close();
    const bool ok = stream_.good();
    stream_.clear();
    return ok;
  }

 private:
  std::ofstream stream_;
};

}  // namespace

class MemoryStorage::Sink final : public ReportSink {
 public:
  Sink(MemoryStorage& storage, std::string& bytes) : storage_(storage), bytes_(bytes) {}

  bool write(std::string_view bytes) override {
    bytes_ += bytes;
    return true;
  }
  bool close() override {
    ++storage_.closed_;
    return true;
  }

 private:
  MemoryStorage& storage_;
  std::string& bytes_;
};

bool FileStorage::makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

std::unique_ptr<ReportSink> FileStorage::openForAppend(const std::filesystem::path& file) {
  // Binary: the lines carry their own CR LF on every platform.
  std::ofstream stream(file, std::ios::binary | std::ios::app);
  if (!stream.is_open()) return nullptr;
  return std::make_unique<FileSink>(std::move(stream));
}

bool MemoryStorage::makeFolder(const std::filesystem::path&) {
  return true;
}

std::unique_ptr<ReportSink> MemoryStorage::openForAppend(const std::filesystem::path& file) {
  ++opened_;
  return std::make_unique<Sink>(*this, files_[file]);
}

std::string MemoryStorage::bytes(const std::filesystem::path& file) const {
  const auto found = files_.find(file);
  return found == files_.end() ? std::string() : found->second;
}

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace sunrise::report
