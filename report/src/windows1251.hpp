#pragma once
// UTF-8 text to Windows-1251 bytes through iconv. A character the code page
// lacks becomes "?", as the system's own conversion to its 8-bit code page does.

#include <iconv.h>

#include <string>
#include <string_view>

namespace sunrise::report {

class Windows1251Encoder {
 public:
  Windows1251Encoder();
  // False when the system's iconv lacks the code page.
  bool available() const;
  ~Windows1251Encoder();
  Windows1251Encoder(const Windows1251Encoder&) = delete;
  Windows1251Encoder& operator=(const Windows1251Encoder&) = delete;

  // Appends the encoded text to out; false when the converter is unavailable.
  bool append(std::string_view utf8, std::string& out);

 private:
  iconv_t converter_;
};

}  // namespace sunrise::report
