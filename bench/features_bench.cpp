// The image library's catalogue reading and panel layout, and the verification of a downloaded update.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/features/image_library.h"
#include "editor/features/update_signature.h"

namespace {

std::string Catalogue(int lines) {
  std::string text = "Category,Description,Width,Depth,Height,Image\n";
  for (int i = 0; i < lines; ++i)
    text += "Category" + std::to_string(i % 12) + ",Item " + std::to_string((i * 7919) % lines) + ",36,24,30,pic" +
            std::to_string(i) + ".png\n";
  return text;
}

// Reading and sorting a catalogue of 2,000 entries (what start-up and "Re-Load Library File" do).
void BM_ParseImageLibrary(benchmark::State& state) {
  const std::string text = Catalogue(2000);
  for (auto _ : state) benchmark::DoNotOptimize(editor::ParseImageLibrary(text));
}
BENCHMARK(BM_ParseImageLibrary)->Unit(benchmark::kMicrosecond);

// The panel layout for "All" with 2,000 members (the slots themselves are made for those in view).
void BM_DisplayImagesLayout(benchmark::State& state) {
  const editor::ImageLibrary library = editor::ParseImageLibrary(Catalogue(2000));
  for (auto _ : state) benchmark::DoNotOptimize(editor::DisplayImages(library, "All", "", 600));
}
BENCHMARK(BM_DisplayImagesLayout)->Unit(benchmark::kMicrosecond);

// Checking a 32 MiB download: SHA-256 of the file and the Ed25519 signature.
void BM_VerifyUpdate(benchmark::State& state) {
  const std::string program(32u << 20, 'p');
  editor::UpdatePublicKey publicKey{};
  std::array<uint8_t, editor::kUpdateSecretKeySize> secretKey{};
  editor::CreateUpdateKeyPair(publicKey, secretKey);
  const std::string signature =
      *editor::SignUpdate(secretKey, editor::UpdateSignedText("roomvale", "1.3", editor::Sha256Hex(program)));
  for (auto _ : state) {
    bool ok = editor::VerifyUpdateSignature(publicKey, signature,
                                            editor::UpdateSignedText("roomvale", "1.3", editor::Sha256Hex(program)));
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(program.size()));
}
BENCHMARK(BM_VerifyUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
