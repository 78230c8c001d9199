// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A growing byte buffer for texts built on the hot paths (result lines, the
// batch output, report rows): one capacity check per append, no terminator to
// keep, no fill when it grows.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace sunrise::text {

namespace detail {
template <class Word>
inline void moveEnds(char* to, const char* from, std::size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}
}  // namespace detail

// memmove for the short texts of the hot paths (field texts, numbers, flags):
// up to 16 bytes as two overlapping words, read before either is written, so
// that the two ranges may overlap; a call only for longer texts.
inline void moveBytes(char* to, const char* from, std::size_t n) {
  constexpr std::size_t kLong = 8, kInt = 4, kShort = 2;
  if (n > 2 * kLong) {
    std::memmove(to, from, n);
  } else if (n >= kLong) {
    detail::moveEnds<std::uint64_t>(to, from, n);
  } else if (n >= kInt) {
    detail::moveEnds<std::uint32_t>(to, from, n);
  } else if (n >= kShort) {
    detail::moveEnds<std::uint16_t>(to, from, n);
  } else if (n == 1) {
    *to = *from;
  }
}
// The same for ranges that do not overlap; a longer text of a size known
// where it is compiled (a constant part of a line) is copied without a call.
inline void copyBytes(char* to, const char* from, std::size_t n) {
  constexpr std::size_t kShortBytes = 16;
  if (n > kShortBytes) {
    std::memcpy(to, from, n);
  } else {
    moveBytes(to, from, n);
  }
}

// A text whose storage goes on for at least kPaddingBytes readable bytes after
// it (a line in a reader's buffer that keeps them): a short one is copied as
// one word of that size, its length read only to end it.
inline constexpr std::size_t kPaddingBytes = 16;
struct PaddedText {
  std::string_view text;
};

// Copies n bytes as whole pairs of words of kPaddingBytes: from storage
// readable up to the next multiple of kWordPairBytes past n, into storage
// writable as far.
inline constexpr std::size_t kWordPairBytes = 2 * kPaddingBytes;
[[gnu::always_inline]] inline char* copyWords(char* to, const char* from, std::size_t n) {
  for (std::size_t i = 0; i < n; i += kWordPairBytes) {
    std::memcpy(to + i, from + i, kPaddingBytes);
    std::memcpy(to + i + kPaddingBytes, from + i + kPaddingBytes, kPaddingBytes);
  }
  return to + n;
}

class TextBuffer {
 public:
  // Its capacity stays a multiple of kWordPairBytes (it only doubles and adds
  // this), so that its text can be read by copyWords.
  static constexpr std::size_t kInitialBytes = 256;
  static_assert(kInitialBytes % kWordPairBytes == 0);

  TextBuffer()
      : data_(std::make_unique_for_overwrite<char[]>(kInitialBytes)), capacity_(kInitialBytes) {}
  // Copies; there is no moving, so that a buffer always holds its storage.
  TextBuffer(const TextBuffer& other) : TextBuffer() { *this += other.view(); }
  TextBuffer& operator=(const TextBuffer& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  ~TextBuffer() = default;
  // Trades storage; each buffer still holds some.
  void swap(TextBuffer& other) noexcept {
    data_.swap(other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  // Replaces the text; the new one may be a part of the old.
  void assign(std::string_view text) {
    // Emptying is the common write to a label.
    if (text.empty()) {
      clear();
      return;
    }
    if (text.size() > capacity_) {
      size_ = 0;
      room(text.size());
    }
    moveBytes(data_.get(), text.data(), text.size());
    size_ = text.size();
  }

  // The same for a padded text, from storage apart from this buffer's; returns
  // the new text's view.
  [[gnu::always_inline]] std::string_view assign(PaddedText padded) {
    static_assert(kInitialBytes >= kPaddingBytes);  // the capacity never shrinks
    const std::size_t size = padded.text.size();
    if (size > kPaddingBytes) {
      assign(padded.text);
      return view();
    }
    char* const data = data_.get();
    std::memcpy(data, padded.text.data(), kPaddingBytes);
    size_ = size;
    return {data, size};
  }

  // Room for n more bytes at the end; advance() then counts those written.
  char* room(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    return data_.get() + size_;
  }
  void advance(std::size_t n) { size_ += n; }

  TextBuffer& operator+=(std::string_view text) {
    copyBytes(room(text.size()), text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  TextBuffer& operator+=(char c) {
    *room(1) = c;
    ++size_;
    return *this;
  }

 private:
  void grow(std::size_t n) {
    std::size_t capacity = capacity_ * 2 + kInitialBytes;
    while (capacity - size_ < n) capacity *= 2;
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace sunrise::text
