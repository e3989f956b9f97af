/*
 * Holds registry keys in memory, as a map from exact path to named values, and logs each call.
 * Tests fill it with Put or PutText, the code under test drives Open, QueryValue and Close, and
 * the public vectors let a test check the paths, access masks, roots, buffer sizes and handles
 * used.
 */
#pragma once

#include "platform/Registry.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numbrio::testing {

// A registry held in memory that records how it is used.
class FakeRegistry : public Registry {
public:
    struct Value {
        std::vector<std::uint8_t> bytes;
        std::uint32_t type = kRegistryText;
    };

    void Put(std::string_view path, std::string_view name, Value value) {
        keys_[std::string(path)][std::string(name)] = std::move(value);
    }
    // Stores the text with a terminating zero byte, so "abc" becomes four bytes of the default
    // text type.
    void PutText(std::string_view path, std::string_view name, std::string_view text) {
        Value value;
        value.bytes.assign(text.begin(), text.end());
        value.bytes.push_back(0);
        Put(path, name, value);
    }

    // Each call is logged before the lookup, so failed opens are recorded too. An unknown path
    // fails with handle 0, and a known one gets the next handle, counting up from 7.
    bool Open(RegistryRoot root, std::string_view path, std::uint32_t access,
              Handle& handle) override {
        opened.emplace_back(path);
        accessMasks.push_back(access);
        roots.push_back(root);
        const auto key = keys_.find(std::string(path));
        if (key == keys_.end()) {
            handle = 0;
            return false;
        }
        handle = nextHandle_++;
        openKeys_[handle] = key->first;
        return true;
    }

    bool QueryValue(Handle handle, std::string_view name, std::span<std::uint8_t> buffer,
                    std::uint32_t& size, std::uint32_t& type) override {
        ++queries;
        capacities.push_back(size);
        const auto key = openKeys_.find(handle);
        if (key == openKeys_.end()) {
            return false;
        }
        const auto& values = keys_.at(key->second);
        const auto value = values.find(std::string(name));
        if (value == values.end()) {
            return false;
        }
        // When the value is too large, size and type are still set to its real length and type
        // before false is returned, so a caller can retry: a four-byte value queried with size 2
        // returns false with size 4.
        const std::uint32_t capacity = size;
        size = static_cast<std::uint32_t>(value->second.bytes.size());
        type = value->second.type;
        if (size > capacity || size > buffer.size()) {
            return false;
        }
        std::copy(value->second.bytes.begin(), value->second.bytes.end(), buffer.begin());
        return true;
    }

    void Close(Handle handle) override { closed.push_back(handle); }

    std::vector<std::string> opened;
    std::vector<std::uint32_t> accessMasks;
    std::vector<RegistryRoot> roots;
    std::vector<Handle> closed;
    std::vector<std::uint32_t> capacities;
    int queries = 0;

private:
    std::map<std::string, std::map<std::string, Value>> keys_;
    std::map<Handle, std::string> openKeys_;
    Handle nextHandle_ = 7;
};

} // namespace numbrio::testing
