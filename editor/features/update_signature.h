#pragma once
// Verification of downloaded updates: an Ed25519 signature (libsodium) over the program's lower-case
// name, the version number announced by the server and the SHA-256 of the program file, so that a
// genuine older release cannot be passed off as a newer one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

inline constexpr std::size_t kUpdatePublicKeySize = 32;
inline constexpr std::size_t kUpdateSecretKeySize = 64;
inline constexpr std::size_t kUpdateSignatureSize = 64;

using UpdatePublicKey = std::array<uint8_t, kUpdatePublicKeySize>;

// The lower-case hex SHA-256 of bytes.
std::string Sha256Hex(std::string_view bytes);

// The text that a release's signature covers: lname + " " + version + " " + hex SHA-256.
std::string UpdateSignedText(std::string_view lname, std::string_view version, std::string_view sha256Hex);

// Lower-case or upper-case hex -> bytes; nothing when the text is not exactly 2 * N hex digits
// (blanks around it are ignored).
std::optional<UpdatePublicKey> ParseUpdatePublicKey(std::string_view hex);
std::string HexText(const uint8_t* bytes, std::size_t size);
std::optional<std::string> HexBytes(std::string_view hex);

// True when signature (64 bytes) is a valid Ed25519 signature of message under key.
bool VerifyUpdateSignature(const UpdatePublicKey& key, std::string_view signature, std::string_view message);

// Creates a key pair; false when the library cannot start.
bool CreateUpdateKeyPair(UpdatePublicKey& publicKey, std::array<uint8_t, kUpdateSecretKeySize>& secretKey);

// The 64-byte detached signature of message; nothing when the library cannot start.
std::optional<std::string> SignUpdate(const std::array<uint8_t, kUpdateSecretKeySize>& secretKey,
                                      std::string_view message);

}  // namespace editor
