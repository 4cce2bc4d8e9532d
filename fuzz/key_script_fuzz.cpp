// Any bytes as a key script: reading never fails hard, memory stays with the size of the text
// however large its repeats, reading in pieces gives the same script as reading it whole, and an
// error shows a short token with nothing a terminal would act on.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "hosts/script/key_script.h"
#include "io/printable_text.h"

namespace {

using namespace celwheel;

// The first keys of a script (a repeat may hold a billion).
std::vector<KeyString> firstKeys(const KeyScript& script) {
  std::vector<KeyString> keys;
  KeyScript::Position position;
  for (int i = 0; i < 4096; ++i) {
    auto key = script.next(position);
    if (!key) break;
    keys.push_back(std::move(*key));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Result<KeyScript> whole = parseKeyScript(text);

  KeyScriptReader reader;
  const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
  for (std::size_t i = 0; i < size; i += piece) reader.feed(text.substr(i, piece));
  const Result<KeyScript> pieces = reader.finish();

  if (whole.ok() != pieces.ok()) std::abort();
  if (!whole) {
    const std::string& error = whole.problem().text;
    if (whole.problem().cause != Cause::Damaged || error != pieces.problem().text) std::abort();
    // "LINE: REASON: " and at most kErrorTokenBytes of the token, with "..." when it was cut.
    if (error.size() > 80 + kErrorTokenBytes + 3) std::abort();
    const std::string shown = printableText(error);
    if (std::any_of(shown.begin(), shown.end(), [](char c) {
          const auto code = static_cast<unsigned char>(c);
          return code < 0x20 || code > 0x7E;
        }))
      std::abort();
    return 0;
  }
  if (whole->codeBytes() > 2 * size + 16 || whole->stepCount() > size) std::abort();
  if (whole->codeBytes() != pieces->codeBytes() || firstKeys(*whole) != firstKeys(*pieces))
    std::abort();
  return 0;
}
