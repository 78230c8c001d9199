// SPDX-License-Identifier: GPL-3.0-or-later
// Any argument vector through sunrise-cli's parser, as main takes it: the
// input's pieces between NUL bytes are the arguments after the program's
// name. Help is printed with exit status 0, a refusal tells why on standard
// error; the one-day forms then run, and either print their lines and
// nothing else with exit status 0, or nothing but a message with exit
// status 2. The forms that read or write files are parsed only.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.hpp"
#include "common.hpp"
#include "human.hpp"
#include "year.hpp"

namespace {

using namespace sunrise::cli;

[[noreturn]] void fail(const char* what, const std::vector<std::string>& words,
                       const std::string& shown) {
  std::fprintf(stderr, "command line fuzz: %s\n", what);
  for (const std::string& w : words) std::fprintf(stderr, "  [%s]\n", w.c_str());
  std::fprintf(stderr, "%s\n", shown.c_str());
  std::abort();
}

// Standard error into a string while a form runs; standard output, which
// the forms also write to directly, is a file in memory emptied before each.
class Captured {
 public:
  Captured() : err_(std::cerr.rdbuf(err.rdbuf())) {
    std::fflush(stdout);
    if (::ftruncate(STDOUT_FILENO, 0) != 0 || ::lseek(STDOUT_FILENO, 0, SEEK_SET) != 0) {
      std::abort();
    }
  }
  ~Captured() { std::cerr.rdbuf(err_); }
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;

  std::string out() const {
    std::cout.flush();
    std::fflush(stdout);
    std::string text(static_cast<std::size_t>(::lseek(STDOUT_FILENO, 0, SEEK_END)), '\0');
    if (::pread(STDOUT_FILENO, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
      std::abort();
    }
    return text;
  }

  std::ostringstream err;

 private:
  std::streambuf* err_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int memory = ::memfd_create("standard output", 0);
  if (memory < 0 || ::dup2(memory, STDOUT_FILENO) < 0) std::abort();
  return 0;
}

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"sunrise-cli"};
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    words.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  std::ostringstream out, err;
  const Invocation call = parseCommandLine(static_cast<int>(words.size()), argv.data(), out, err);
  switch (call.form) {
    case Form::Help:
      if (call.helpStatus != 0 || out.str().empty())
        fail("help without its text", words, err.str());
      return 0;
    case Form::Refused:
      if (err.str().empty()) fail("a refusal without a message", words, out.str());
      if (!out.str().empty()) fail("a refusal that printed", words, out.str());
      return 0;
    case Form::OneDay:
    case Form::OneDayJson:
      break;
    default:
      if (!out.str().empty() || !err.str().empty()) fail("a form that spoke", words, err.str());
      return 0;
  }
  if (!out.str().empty() || !err.str().empty()) fail("a form that spoke", words, err.str());
  int status = 0;
  Captured run;
  status = call.form == Form::OneDay
               ? runHuman(call.place, call.place.decimalSeparator.value_or("."), call.method)
               : runHumanJson(call.place, call.method);
  const std::string printed = run.out();
  const std::string told = run.err.str();
  if (status == 0) {
    if (printed.empty() || !told.empty()) fail("a result with a message", words, told);
  } else if (status == kExitRejected) {
    if (!printed.empty()) fail("a refusal that printed", words, printed);
    if (told.empty() || told.back() != '\n') fail("a refusal without a message", words, told);
  } else {
    fail("an exit status of neither 0 nor 2", words, std::to_string(status));
  }
  return 0;
}
