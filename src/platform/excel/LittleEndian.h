#pragma once

#include <cstdint>
#include <cstring>

// Values as the workbook formats store them: little-endian, at any alignment. The machines the
// program runs on are little-endian themselves.
namespace Excel::LittleEndian {

inline std::uint16_t U16(const char* at) {
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline std::uint32_t U32(const char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline std::uint64_t U64(const char* at) {
    std::uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline double F64(const char* at) {
    double value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace Excel::LittleEndian
