// Storing raw registry values for the tests of the settings store and the
// configuration that reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/settings_store.h"

namespace vesk::testing {

// Stores bytes of any type as the value name under HKEY_LOCAL_MACHINE\<key>.
inline void StoreRegValue(const std::string& key, const std::string& name, std::uint32_t type,
                          const std::string& bytes) {
  RegHandle h = 0;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, key, h), kRegSuccess);
  ASSERT_EQ(RegSetValueEx(h, name, type, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<std::uint32_t>(bytes.size())),
            kRegSuccess);
  RegCloseKey(h);
}

}  // namespace vesk::testing
