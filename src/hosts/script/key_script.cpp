#include "hosts/script/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace celwheel {

namespace {

constexpr int kMaxRepeat = 1'000'000'000;

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Expands one token (without repetition) into keys; false when it is not a valid token.
bool expandToken(std::string_view token, std::vector<KeyString>& out, std::string& reason) {
  if (token.size() >= 2 && token.front() == '<' && token.back() == '>') {
    auto key = namedKey(token.substr(1, token.size() - 2));
    if (!key) {
      reason = "unknown key name";
      return false;
    }
    out.push_back(std::move(*key));
    return true;
  }
  for (const char c : token) {
    if (std::isprint(static_cast<unsigned char>(c)) == 0) {
      reason = "not a printable character";
      return false;
    }
  }
  for (const char c : token) out.push_back(charKey(c));
  return true;
}

}  // namespace

std::vector<KeyString> KeyScript::expanded() const {
  std::vector<KeyString> keys;
  for (const auto& run : runs)
    for (long long i = 0; i < run.count; ++i) keys.push_back(run.key);
  return keys;
}

std::optional<KeyString> namedKey(std::string_view name) {
  static const std::array<std::pair<std::string_view, int>, 15> kScanNames = {{
      {"up", kScanUp},
      {"down", kScanDown},
      {"left", kScanLeft},
      {"right", kScanRight},
      {"home", kScanHome},
      {"end", kScanEnd},
      {"pgup", kScanPgUp},
      {"pgdn", kScanPgDn},
      {"ins", kScanIns},
      {"del", kScanDel},
  }};
  const std::string n = lower(name);
  if (n == "esc") return charKey(kEscChar);
  if (n == "enter") return charKey(kEnterChar);
  if (n == "backspace") return charKey(kBackspaceChar);
  if (n == "tab") return charKey(kTabChar);
  if (n == "space") return charKey(' ');
  if (n.size() >= 2 && n[0] == 'f') {
    int number = 0;
    const auto* end = n.data() + n.size();
    const auto [ptr, ec] = std::from_chars(n.data() + 1, end, number);
    if (ec == std::errc() && ptr == end && number >= 1 && number <= 10 && n[1] != '0') {
      return functionKey(number);
    }
    return std::nullopt;
  }
  for (const auto& [keyName, scan] : kScanNames) {
    if (!keyName.empty() && n == keyName) return scanKey(scan);
  }
  return std::nullopt;
}

KeyScript parseKeyScript(std::string_view text) {
  KeyScript script;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
      continue;
    }
    if (text.substr(i, 2) == "//") {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;

    // A trailing *N repeats the token; a lone "*" (or a token ending in "*") is the key itself.
    std::string_view body = token;
    int repeat = 1;
    const std::size_t star = token.rfind('*');
    if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
      const std::string_view count = token.substr(star + 1);
      if (std::all_of(count.begin(), count.end(), [](char d) { return d >= '0' && d <= '9'; })) {
        int n = 0;
        const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
        if (ec != std::errc() || n > kMaxRepeat) {
          script.error = KeyScriptError{line, std::string(token), "repeat count out of range"};
          return script;
        }
        body = token.substr(0, star);
        repeat = n;
      }
    }
    std::vector<KeyString> keys;
    std::string reason;
    if (!expandToken(body, keys, reason)) {
      script.error = KeyScriptError{line, std::string(token), reason};
      return script;
    }
    if (repeat == 0) continue;
    if (keys.size() == 1) {
      script.runs.push_back({std::move(keys.front()), repeat});
    } else {
      for (int r = 0; r < repeat; ++r)
        for (const auto& key : keys) script.runs.push_back({key, 1});
    }
  }
  return script;
}

}  // namespace celwheel
