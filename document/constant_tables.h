// VESK_STRING_CONSTANT marks a table or record that holds std::string and is
// read-only. GCC with its standard library initialises such an object as a
// constant, so it sits in read-only data with no start-up code (the check of
// writable data below shell/ relies on that). Clang 14 cannot evaluate
// libstdc++'s std::string as a constant; there the object is an ordinary
// const, initialised at start-up.
#pragma once

#if defined(__clang__)
#define VESK_STRING_CONSTANT const
#else
#define VESK_STRING_CONSTANT constexpr
#endif
