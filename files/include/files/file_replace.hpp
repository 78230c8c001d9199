// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written so that no kill can tear it: the new version goes into a
// file of its own in the same folder, reaches the disk, and is renamed over
// the old one. Whoever looks, at any moment, finds the old file or the new.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/expected.hpp"

namespace sunrise::files {

// What the tests do to a write; the programs pass none.
struct WriteHooks {
  // Called between two chunks of the new bytes, so that a test can stop or
  // kill the writer there.
  std::function<void()> betweenChunks;
  // A temporary name from the start, as on a file system without unnamed files.
  bool namedTemporary = false;
  // Whatever puts the finished file in place stops itself (SIGSTOP) between
  // naming it and renaming it over the old one.
  bool stopBetweenNames = false;
};

enum class OldBytes { Dropped, Kept };

// Why a file was not written: the system's error number (0 for a refusal of
// the writer's own) and the reason in words.
struct FileProblem {
  int error = 0;
  std::string reason;
  friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

// A write done, or why not.
using Written = core::Expected<void, FileProblem>;

// Writes the file at path anew: its old bytes first when they are kept (a
// missing file has none), then bytes. A link is written through, at its
// target; the file keeps its permissions and owner. Every write in the
// folder holds an advisory lock (flock) on the folder, so that appends come
// one after another, and first removes the temporary files of writes that
// were killed. A path that is not a regular file (a pipe, a device, a
// folder) is refused as it stands. When it is not written, the file is as
// it was.
Written replaceFile(const std::filesystem::path& path, OldBytes old, std::string_view bytes,
                    const WriteHooks& hooks = {});

// The reason replaceFile gives for a path that is no regular file.
inline constexpr std::string_view kNotRegularReason = "not a regular file";

}  // namespace sunrise::files
