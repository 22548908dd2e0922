#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

/// SHA-256 over bytes fed in pieces; what an event log's fingerprint is made of.
class Sha256 {
public:
    Sha256();
    void Update(std::string_view bytes);
    /// The digest as 64 lower-case hex digits; the hash can take no more bytes afterwards.
    std::string HexDigest();
    static std::string Hex(std::string_view bytes);

private:
    void Block(const uint8_t* p);
    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> buf_{};
    size_t used_ = 0;
    uint64_t total_ = 0;
};

}  // namespace app
