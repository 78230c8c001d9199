// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's computation rounds (trunc, floor, nearbyint, ceil) a few dozen
// times a day: SSE4.1 has one instruction for each, where x86-64's baseline
// takes a sequence of them or a call into the C library. A function marked
// SUNRISE_ROUNDING_CLONES is built twice, for SSE4.1 and for the baseline, and
// the loader picks the one the processor runs; what it calls in its own file
// is built into it. Both round to the same values, and neither fuses a multiply
// with an add (-ffp-contract=off, and SSE4.1 has no FMA), so every result is
// the same to the bit. Elsewhere (another processor, clang's sanitizer builds)
// the function is built once.

#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define SUNRISE_ROUNDING_CLONES __attribute__((target_clones("sse4.1", "default"), flatten))
#else
#define SUNRISE_ROUNDING_CLONES
#endif
