// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sunrise::year {

// Which computation gives the times: the program's own algorithm, or the
// Sun's place from ERFA with our own search for the moments.
enum class Method { Classic, Precise };

}  // namespace sunrise::year
