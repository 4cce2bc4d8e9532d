// Makes the man page from its text (docs/celwheel.1.in) and the table of keys: the line
// "@NAMED_KEYS@" becomes the names of the keys, "@KEY_ACTIONS@" one entry per action with its
// default keys and what it does, so the page lists what the program takes and nothing else.
//   man_page TEMPLATE OUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "editor/key_actions.h"
#include "machine/key_names.h"

namespace {

// roff takes "-" for a hyphen; an option's or a key's minus is "\-".
std::string roff(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '-') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string namedKeys() {
  std::string line;
  for (const celwheel::NamedKey& key : celwheel::kNamedKeys) {
    if (!line.empty()) line += ", ";
    line += roff(key.name);
  }
  return line + ".\n";
}

std::string keyActions() {
  std::string entries;
  for (const celwheel::KeyActionRow& row : celwheel::kKeyActions) {
    entries +=
        ".TP\n.B " + roff(row.name) + "\n" + roff(row.keys) + " \\(em " + roff(row.does) + "\n";
  }
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: man_page TEMPLATE OUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "man_page: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream page;
  int markers = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == "@NAMED_KEYS@") {
      page << namedKeys();
      ++markers;
    } else if (line == "@KEY_ACTIONS@") {
      page << keyActions();
      ++markers;
    } else {
      page << line << "\n";
    }
  }
  if (markers != 2) {
    std::cerr << "man_page: " << argv[1] << " lacks @NAMED_KEYS@ or @KEY_ACTIONS@\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  out.close();
  if (!out) {
    std::cerr << "man_page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
