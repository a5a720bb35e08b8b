// Storing raw registry values for the tests of the settings store and the
// configuration that reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/settings_store.h"

namespace vesk::testing {

// Stores bytes of any type as the value name under HKEY_LOCAL_MACHINE\<key>.
inline void StoreRegValue(SettingsStore& store, const std::string& key, const std::string& name,
                          std::uint32_t type, const std::string& bytes) {
  RegHandle h = 0;
  ASSERT_EQ(store.RegCreateKey(HKEY_LOCAL_MACHINE, key, h), kRegSuccess);
  ASSERT_EQ(store.RegSetValueEx(h, name, type, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                static_cast<std::uint32_t>(bytes.size())),
            kRegSuccess);
  store.RegCloseKey(h);
}

}  // namespace vesk::testing
