// release-sign: the maintainer's tool that makes the update signing key pair and signs a release.
//
//   release-sign keygen SECRET_KEY_FILE
//       Writes a new secret key (hex, readable by its owner only; an existing file is never
//       replaced) and prints the public key in hex: the value of the CMake option
//       RV_UPDATE_PUBLIC_KEY or of the UpdateKey setting.
//   release-sign sign SECRET_KEY_FILE NAME VERSION PROGRAM_FILE SIGNATURE_FILE
//       Signs PROGRAM_FILE as release VERSION of program NAME. Publish the program as
//       /files/NAME.new, VERSION as the body of /files/NAME.ver and SIGNATURE_FILE as /files/NAME.sig,
//       NAME in lower case.
//   release-sign verify PUBLIC_KEY_HEX NAME VERSION PROGRAM_FILE SIGNATURE_FILE
//       Checks a signature as the editor does before it installs an update.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/atomic_file.h"
#include "editor/features/update_signature.h"

namespace {

int Usage() {
  std::fputs(
      "usage: release-sign keygen SECRET_KEY_FILE\n"
      "       release-sign sign SECRET_KEY_FILE NAME VERSION PROGRAM_FILE SIGNATURE_FILE\n"
      "       release-sign verify PUBLIC_KEY_HEX NAME VERSION PROGRAM_FILE SIGNATURE_FILE\n",
      stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "release-sign: %s\n", message.c_str());
  return 1;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Writes bytes to a new file that only its owner can read; an existing file is left alone.
bool WriteNewPrivateFile(const char* path, const std::string& bytes) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// The message the editor checks: lower-case name, version, SHA-256 of the program file.
std::optional<std::string> SignedText(const char* name, const char* version, const char* programFile) {
  std::optional<std::string> program = common::ReadWholeFile(programFile);
  if (!program) return std::nullopt;
  return editor::UpdateSignedText(Lower(name), version, editor::Sha256Hex(*program));
}

int KeyGen(const char* secretFile) {
  editor::UpdatePublicKey publicKey{};
  std::array<uint8_t, editor::kUpdateSecretKeySize> secretKey{};
  if (!editor::CreateUpdateKeyPair(publicKey, secretKey)) return Fail("the crypto library cannot start");
  std::string secretHex = editor::HexText(secretKey.data(), secretKey.size()) + "\n";
  if (!WriteNewPrivateFile(secretFile, secretHex))
    return Fail(std::string("cannot create ") + secretFile + ": " + std::strerror(errno) +
                " (an existing key file is never replaced)");
  std::printf("%s\n", editor::HexText(publicKey.data(), publicKey.size()).c_str());
  return 0;
}

int Sign(const char* secretFile, const char* name, const char* version, const char* programFile,
         const char* signatureFile) {
  std::optional<std::string> secretHex = common::ReadWholeFile(secretFile);
  std::optional<std::string> secretBytes = secretHex ? editor::HexBytes(*secretHex) : std::nullopt;
  if (!secretBytes || secretBytes->size() != editor::kUpdateSecretKeySize)
    return Fail(std::string(secretFile) + " is not a secret key made by release-sign keygen");
  std::array<uint8_t, editor::kUpdateSecretKeySize> secretKey{};
  std::memcpy(secretKey.data(), secretBytes->data(), secretKey.size());
  std::optional<std::string> message = SignedText(name, version, programFile);
  if (!message) return Fail(std::string("cannot read ") + programFile);
  std::optional<std::string> signature = editor::SignUpdate(secretKey, *message);
  if (!signature) return Fail("the crypto library cannot start");
  std::string error;
  if (!common::WriteFileAtomically(signatureFile, *signature, error)) return Fail(error);
  std::printf("signed: %s\n", message->c_str());
  return 0;
}

int Verify(const char* publicHex, const char* name, const char* version, const char* programFile,
           const char* signatureFile) {
  std::optional<editor::UpdatePublicKey> key = editor::ParseUpdatePublicKey(publicHex);
  if (!key) return Fail("the public key must be 64 hex digits");
  std::optional<std::string> message = SignedText(name, version, programFile);
  std::optional<std::string> signature = common::ReadWholeFile(signatureFile);
  if (!message || !signature) return Fail("cannot read the program or the signature file");
  if (!editor::VerifyUpdateSignature(*key, *signature, *message)) return Fail("signature does not verify");
  std::printf("good signature: %s\n", message->c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "keygen" && argc == 3) return KeyGen(argv[2]);
  if (command == "sign" && argc == 7) return Sign(argv[2], argv[3], argv[4], argv[5], argv[6]);
  if (command == "verify" && argc == 7) return Verify(argv[2], argv[3], argv[4], argv[5], argv[6]);
  return Usage();
}
