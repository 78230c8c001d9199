// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's fonts. Its places are made for the widths of Times New Roman
// and Arial, which Liberation Serif and Liberation Sans share: those are asked
// for by name. Where neither is installed, the font that stands in is
// condensed until no sample of the window's characters is wider than there.

#include <QFont>

namespace sunrise::ui {

enum class Face {
  Label,        // the labels and buttons: Times New Roman bold
  ItalicLabel,  // the title and the status line: the same, italic
  Field,        // the input fields: the plain sans serif of the dialogs
};

QFont windowFont(Face face, double points);

}  // namespace sunrise::ui
