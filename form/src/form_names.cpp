// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form_names.hpp"

#include <array>
#include <cstddef>

namespace sunrise::form {
namespace {
// Gives fields, labels and pictures their control names by using the enum's numeric value as an
// index, so each table must keep the order of its enum.
template <class E>
constexpr std::size_t at(E e) {
  return static_cast<std::size_t>(e);
}

constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
    "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
constexpr std::array<std::string_view, kLabelCount> kLabelNames = {
    "Label1", "Label23", "Label8", "Label9", "Label12", "Label13", "Label14", "Label2",  "Label3",
    "Label4", "Label5",  "Label6", "Label7", "Label37", "Label38", "Label39", "Label40", "Label41"};
constexpr std::array<std::string_view, kPictureCount> kPictureNames = {"Image1", "Image2", "Image7",
                                                                       "Image8", "Image9"};
}  // namespace

std::string_view fieldName(Field field) {
  // The index is not range-checked, so the value must be a real member of the enum. The view
  // points to a literal and stays valid throughout the run.
  return kFieldNames[at(field)];
}
std::string_view labelName(Label label) {
  return kLabelNames[at(label)];
}
std::string_view pictureName(Picture picture) {
  return kPictureNames[at(picture)];
}

}  // namespace sunrise::form
