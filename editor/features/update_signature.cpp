/*
 * Wraps libsodium's SHA-256 and Ed25519 calls and converts between raw bytes and hex text. A
 * release is signed by hashing the program file, joining name, version and hash into one text and
 * signing that; checking rebuilds the same text and verifies it against the public key. Signatures
 * pass through as raw bytes, while hashes come out as hex and public keys are parsed from it.
 */
#include "editor/features/update_signature.h"

#include <sodium.h>

namespace editor {
namespace {

bool SodiumReady() {
  // sodium_init gives 0 the first time, 1 when already started and -1 on failure. The static keeps
  // the first answer for the whole process, a failure included.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string HexText(const uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: 0xAF gives 10 and 15, so "af".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

std::optional<std::string> HexBytes(std::string_view hex) {
  hex = Trim(hex);
  // Two digits make one byte, so an odd count cannot be decoded. Empty or blank text passes and
  // gives an empty string, not nothing; a caller needing a certain length must check it, as
  // ParseUpdatePublicKey does.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "4a" gives 4 * 16 + 10 = 74. A blank between digits has already been refused, as Trim only
    // takes them off the ends.
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::string Sha256Hex(std::string_view bytes) {
  std::array<uint8_t, crypto_hash_sha256_BYTES> digest{};
  SodiumReady();
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return HexText(digest.data(), digest.size());
}

// Signer and verifier must build this text byte for byte alike, so the case of the hash matters:
// Sha256Hex gives lower case.
std::string UpdateSignedText(std::string_view lname, std::string_view version, std::string_view sha256Hex) {
  std::string text(lname);
  text += ' ';
  text += version;
  text += ' ';
  text += sha256Hex;
  return text;
}

std::optional<UpdatePublicKey> ParseUpdatePublicKey(std::string_view hex) {
  std::optional<std::string> bytes = HexBytes(hex);
  if (!bytes || bytes->size() != kUpdatePublicKeySize) return std::nullopt;
  UpdatePublicKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>((*bytes)[i]);
  return key;
}

bool VerifyUpdateSignature(const UpdatePublicKey& key, std::string_view signature, std::string_view message) {
  // Ties the header's sizes to libsodium's at compile time, so the header itself need not include
  // sodium.h.
  static_assert(kUpdatePublicKeySize == crypto_sign_PUBLICKEYBYTES && kUpdateSignatureSize == crypto_sign_BYTES);
  // The verify call takes no signature length and reads 64 bytes regardless, so the size has to be
  // checked first.
  if (signature.size() != kUpdateSignatureSize || !SodiumReady()) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                     key.data()) == 0;
}

bool CreateUpdateKeyPair(UpdatePublicKey& publicKey, std::array<uint8_t, kUpdateSecretKeySize>& secretKey) {
  static_assert(kUpdateSecretKeySize == crypto_sign_SECRETKEYBYTES);
  // If libsodium cannot start, the second call is not made and both arrays stay as they were.
  return SodiumReady() && crypto_sign_keypair(publicKey.data(), secretKey.data()) == 0;
}

std::optional<std::string> SignUpdate(const std::array<uint8_t, kUpdateSecretKeySize>& secretKey,
                                      std::string_view message) {
  if (!SodiumReady()) return std::nullopt;
  std::string signature(kUpdateSignatureSize, '\0');
  // The null pointer declines the signature's length, which for Ed25519 is fixed at the 64 bytes
  // reserved above.
  if (crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                           reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           secretKey.data()) != 0)
    return std::nullopt;
  return signature;
}

}  // namespace editor
